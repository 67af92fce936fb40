#include "Common/Errors.h"

#include <algorithm>
#include <exception>

namespace broker {
namespace {

// 1005 and 10001 only ever come from a counter.
constexpr int CLOSING_CODES[] = {ERR_SESSION_NOT_FOUND, 1005, 10001, ERR_AGENT_CALL_FATAL};

} // namespace

bool closesConnection(int code) {
    return std::find(std::begin(CLOSING_CODES), std::end(CLOSING_CODES), code) != std::end(CLOSING_CODES);
}

Failure Failure::text(std::string reason) {
    std::exception_ptr thrown = std::make_exception_ptr(reason);
    return {std::move(reason), false, std::move(thrown)};
}

detail::Caught detail::caught() {
    try {
        throw;
    } catch (const ErrorPair& error) {
        return {error, {}};
    } catch (const std::string& text) {
        return {std::nullopt, text};
    } catch (const std::exception& error) {
        return {std::nullopt, error.what(), true};
    } catch (...) {
        return {std::nullopt, UNKNOWN_EXCEPTION};
    }
}

ErrorPair currentError() {
    detail::Caught caught = detail::caught();
    if (caught.pair)
        return std::move(*caught.pair);
    return {ERR_UNEXPECTED, caught.isStdException ? STD_EXCEPTION_PREFIX + caught.reason : std::move(caught.reason)};
}

std::string currentReason() {
    return currentError(ERR_UNEXPECTED, "%s").second;
}

} // namespace broker
