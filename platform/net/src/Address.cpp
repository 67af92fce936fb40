/*
 * Splits a host:port text at its last colon and joins the two again, with brackets around a host
 * that itself contains colons.
 */
#include "net/Address.h"

#include <charconv>
#include <stdexcept>

namespace net {

Address Address::parse(const std::string& text) {
    const auto colon = text.rfind(':');
    if (colon != std::string::npos && colon > 0) {
        Address address{text.substr(0, colon)};
        // "[::1]:443" splits at index 5, and the host becomes "::1".
        if (address.host.front() == '[' && address.host.back() == ']')
            address.host = address.host.substr(1, address.host.size() - 2);
        const char* end = text.data() + text.size();
        // Reading into 16 bits refuses 65536, and comparing `stop` with `end` refuses trailing
        // text such as "80x".
        const auto [stop, error] = std::from_chars(text.data() + colon + 1, end, address.port);
        if (error == std::errc() && stop == end && !address.host.empty())
            return address;
    }
    throw std::invalid_argument("address [" + text + "] is not of the form host:port");
}

std::string Address::toString() const {
    return (host.find(':') == std::string::npos ? host : "[" + host + "]") + ":" + std::to_string(port);
}

} // namespace net
