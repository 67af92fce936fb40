#pragma once

#include <chrono>
#include <string>

namespace net {

/// Where and how a client connects. A timeout of zero or less never expires. A value; any thread may use its own.
struct RPCClientConfig {
    using Timeout = std::chrono::milliseconds;

    std::string address;
    bool useSsl = false;
    std::string caPath; ///< a file or a folder; empty for the system's store
    Timeout connectTimeout = std::chrono::seconds(30);
    Timeout requestTimeout = std::chrono::seconds(30);
};

} // namespace net
