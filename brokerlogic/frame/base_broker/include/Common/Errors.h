#pragma once

#include <optional>
#include <string>
#include <utility>

#include "Common/Text.h"

namespace broker {

/// A unity error code and its text. Any layer may throw one, and an answer made from it keeps both.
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

/// What a request is answered with when its connection has no session that logged in.
inline ErrorPair sessionNotFound() {
    return {ERR_SESSION_NOT_FOUND, "session not found"};
}

/// Whether an answer with this code ends the host connection.
bool closesConnection(int code);

namespace detail {

/// What was thrown: a code pair, or the reason of anything else.
struct Caught {
    std::optional<ErrorPair> pair;
    std::string reason; ///< a thrown text, a std::exception's message, or "unknown exception"
    bool isStdException = false;
};

/// Inside a catch block.
Caught caught();

} // namespace detail

/// Inside a catch block: the exception as the error that a request is answered with. This and the form below are the
/// module's one translation of exceptions. A code pair stays what it is, wherever it was raised. Anything else is
/// ERR_UNEXPECTED with its reason, which for a std::exception follows "std::exception, ".
ErrorPair currentError();

/// The same in the words of whoever caught it: anything but a code pair becomes `code`, and `wording` filled with its
/// reason and then with `more`.
template <class... More>
ErrorPair currentError(int code, const char* wording, const More&... more) {
    detail::Caught caught = detail::caught();
    if (caught.pair)
        return std::move(*caught.pair);
    return {code, formatText(wording, caught.reason, more...)};
}

/// Inside a catch block: the text of `currentError` in the thrower's own words, for a log line.
std::string currentReason();

} // namespace broker
