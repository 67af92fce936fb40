// For the programs around the module only: no host library has it, and the module does not include it.
#pragma once

#include <cstdint>
#include <string>

namespace net {

/// A "host:port" text, taken apart. An IPv6 host stands in brackets. A value; any thread may use its own.
struct Address {
    std::string host;
    std::uint16_t port = 0;

    /// Throws std::invalid_argument, naming the text, when it lacks the host or the port.
    static Address parse(const std::string& text);
    std::string toString() const;
};

} // namespace net
