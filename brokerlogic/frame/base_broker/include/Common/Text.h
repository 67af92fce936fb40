#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace broker {
namespace detail {

/// One argument of formatText: a whole number, of either sign, or a text.
using TextArgument = std::variant<long long, unsigned long long, std::string_view>;

std::string fill(const char* format, std::initializer_list<TextArgument> arguments);

/// A character or a flag is filled in as its number, as any other integer.
template <class Value>
TextArgument asArgument(const Value& value) {
    if constexpr (!std::is_integral_v<Value>)
        return std::string_view(value);
    else if constexpr (std::is_signed_v<Value>)
        return static_cast<long long>(value);
    else
        return static_cast<unsigned long long>(value);
}

} // namespace detail

/// Fills printf's placeholders: "%s" with a text, "%d" and "%ld" with an integer of any width. It reads no state that
/// another thread writes, so any thread may call it.
template <class... Arguments>
std::string formatText(const char* format, const Arguments&... arguments) {
    return detail::fill(format, {detail::asArgument(arguments)...});
}

inline const char* onOrOff(bool on) {
    return on ? "on" : "off";
}

/// `part` is a character or a text.
template <class Part>
bool contains(std::string_view text, const Part& part) {
    // The texts are short names and type codes, for which a plain loop is quicker than a call to memchr.
    if constexpr (std::is_same_v<Part, char>)
        return std::find(text.begin(), text.end(), part) != text.end();
    else
        return text.find(part) != std::string_view::npos;
}

/// Without the spaces at both ends.
std::string trimBlanks(const std::string& text);

/// What in a text no screen shows, or what makes it no text at all, as Unicode's character classes tell.
enum class Unseen {
    Nothing,
    /// An overlong form, a surrogate, a cut sequence or a byte that begins none.
    NotUtf8,
    /// Class Cc: below U+0020, U+007F, or from U+0080 to U+009F. A counter written in C may take one for the end.
    Control,
    /// Classes Zs, Zl and Zp: blanks of any width, and line and paragraph separators.
    WhiteSpace,
    /// Classes Cf, Cs, Co and Cn, and what a screen ignores unless a font has it: variation selectors, the combining
    /// grapheme joiner, Hangul fillers.
    Invisible
};
/// The first of those that the UTF-8 text holds.
Unseen findUnseen(std::string_view text);

/// Cuts at every separator. Adjacent separators give empty pieces.
std::vector<std::string> splitAt(const std::string& text, std::string_view separators);

} // namespace broker
