#pragma once

#include <string_view>

namespace broker {

inline constexpr std::string_view FUNC_LOGIN = "login";
inline constexpr std::string_view FUNC_LOGOUT = "logout";

/// The unity field whose value is rewritten by the configured machine-information format.
inline constexpr std::string_view MACHINE_INFO_FIELD = "machineInfo";

} // namespace broker
