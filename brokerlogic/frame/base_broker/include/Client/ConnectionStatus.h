#pragma once

namespace utils {

inline constexpr int CONNECTED = 0;
inline constexpr int DISCONNECTED = 1;
inline constexpr int CONNECTING = 2;

} // namespace utils
