#pragma once

#include <chrono>
#include <optional>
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

/// What keeps `caPath` from loading as a TLS client loads it, in the TLS library's words; nothing when it loads. Any
/// thread may call it.
std::optional<std::string> caPathFault(const std::string& caPath);

} // namespace net
