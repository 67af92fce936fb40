#pragma once

#include <optional>
#include <string>
#include <utility>

namespace broker {

/// A unity error code and its text. Any layer may throw one.
using ErrorPair = std::pair<int, std::string>;

inline constexpr int ERR_AGENT_CALL = 1001;
inline constexpr int ERR_CONVERT_REQUEST = 1003;
inline constexpr int ERR_SESSION_NOT_FOUND = 1004;
inline constexpr int ERR_SIMULATOR = 1009;
inline constexpr int ERR_UNEXPECTED = 1999;
inline constexpr int ERR_GATEWAY_DISCONNECTED = 10000;
inline constexpr int ERR_AGENT_CALL_FATAL = 10002;
inline constexpr int AGENT_ERR_PASSTHROUGH = 200003;

inline constexpr char UNKNOWN_EXCEPTION[] = "unknown exception";

/// Whether an answer with this code ends the host connection.
bool closesConnection(int code);

/// Inside a catch block: the exception as the error that a request is answered with.
ErrorPair currentError();

/// Inside a catch block: the text of a std::string or std::exception, and nothing for any other exception.
std::optional<std::string> currentFailureText();

} // namespace broker
