#pragma once

#include <string>

namespace utils {

/// The first IPv4 address that is not loopback, else "127.0.0.1".
std::string getLocalIP();

/// The hardware address of the named interface as "00-1a-2b-3c-4d-5e"; empty when it has none.
/// Kept for the host's interface; the module has no caller.
std::string getMac(const std::string& interfaceName);

/// The hardware address of the named interface; without a name, of the one that has `ip` (empty: getLocalIP).
std::string getLocalMac(const std::string& interfaceName, const std::string& ip, bool upperCase);

} // namespace utils
