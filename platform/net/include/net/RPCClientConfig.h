#pragma once

#include <string>

namespace net {

/// Where and how a client connects. Timeouts are in seconds; one of 0 or less never expires. A value; any thread may
/// use its own.
struct RPCClientConfig {
    std::string address;
    bool useSsl = false;
    std::string caPath; ///< a file or a folder; empty for the system's store
    int connectTimeout = 30;
    int requestTimeout = 30;
};

} // namespace net
