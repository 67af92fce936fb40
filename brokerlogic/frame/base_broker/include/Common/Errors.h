#pragma once

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "Common/Text.h"

// What a thrown type means here:
// - ErrorPair is an answer already: the code and text that the host is to get, from whichever layer threw it. Nothing
//   rewords it.
// - std::string and std::exception are failures in the thrower's words. The catcher that answers the host gives them
//   its code and wording (ERR_CONVERT_REQUEST for a conversion, ERR_SIMULATOR for a local answer); without one they are
//   ERR_UNEXPECTED, a std::exception's text after "std::exception, ". Anything else is ERR_UNEXPECTED, "unknown
//   exception".
// - Where a value is only one of its field's sources, a failure to take it from that source is logged and the next
//   source is tried: a std::string or std::exception from a request field's match (an ErrorPair goes on up, and a
//   value that the host gave but that cannot be read fails the request), a std::string from an answer field's counter
//   value (a std::exception fails the answer). An answer field's rule that throws anything is logged, and the field
//   takes its default; a record that cannot be decoded is logged, and the others go on.
// - Finding is no failure: a lookup that may miss has a form that gives null or nothing, and its throwing form is kept
//   for a miss that the host is to hear of, with the same text.
// currentError is the one translation into an answer; currentReason is its text for a log line.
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
inline constexpr char STD_EXCEPTION_PREFIX[] = "std::exception, ";

/// What a form that does not throw gives for a failure: what its throwing form throws, and the reason. A value, held
/// by whoever asked.
struct Failure {
    /// Thrown as a std::string.
    static Failure text(std::string reason);
    /// Thrown as `error`.
    template <class Exception>
    static Failure of(Exception error) {
        std::string reason = error.what();
        return {std::move(reason), true, std::make_exception_ptr(std::move(error))};
    }

    /// As currentError words it.
    std::string wording() const { return isStdException ? STD_EXCEPTION_PREFIX + reason : reason; }
    [[noreturn]] void raise() const { std::rethrow_exception(thrown); }

    std::string reason;
    bool isStdException = false;
    std::exception_ptr thrown;
};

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
