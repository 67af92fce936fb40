#pragma once

#include <optional>
#include <string>

namespace test {

/// The text that `action` throws as a std::string; nothing when it returns.
template <class Action>
std::optional<std::string> thrownText(Action action) {
    try {
        action();
        return std::nullopt;
    } catch (const std::string& text) {
        return text;
    }
}

} // namespace test
