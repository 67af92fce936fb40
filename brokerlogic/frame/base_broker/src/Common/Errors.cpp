#include "Common/Errors.h"

#include <algorithm>

#include "Common/Text.h"

namespace broker {
namespace {

// 1005 and 10001 only ever come from a counter.
constexpr int CLOSING_CODES[] = {ERR_SESSION_NOT_FOUND, 1005, 10001, ERR_AGENT_CALL_FATAL};

} // namespace

bool closesConnection(int code) {
    return std::find(std::begin(CLOSING_CODES), std::end(CLOSING_CODES), code) != std::end(CLOSING_CODES);
}

ErrorPair currentError() {
    try {
        throw;
    } catch (const ErrorPair& error) {
        return error;
    } catch (const std::string& text) {
        return {ERR_UNEXPECTED, text};
    } catch (const std::exception& error) {
        return {ERR_UNEXPECTED, formatText("std::exception, %s", error.what())};
    } catch (...) {
        return {ERR_UNEXPECTED, UNKNOWN_EXCEPTION};
    }
}

std::optional<std::string> currentFailureText() {
    try {
        throw;
    } catch (const std::string& text) {
        return text;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace broker
