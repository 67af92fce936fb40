#include "Common/Text.h"

#include <fmt/args.h>
#include <fmt/printf.h>
#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>
#include <boost/algorithm/string/trim.hpp>
#include <boost/locale/utf.hpp>
#include <utility>

namespace broker {
namespace {

using CodePoint = boost::locale::utf::code_point;

constexpr CodePoint DELETE_CHARACTER = 0x7f;
constexpr CodePoint LAST_C1_CONTROL = 0x9f;
constexpr unsigned char FIRST_PAST_ASCII = 0x80;

/// White space beyond ASCII, as UTF-8 bytes: U+0085, U+00A0, U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F,
/// U+205F and U+3000.
constexpr std::string_view WIDE_SPACES[] = {
    "\xc2\x85",     "\xc2\xa0",     "\xe1\x9a\x80", "\xe2\x80\x80", "\xe2\x80\x81", "\xe2\x80\x82", "\xe2\x80\x83",
    "\xe2\x80\x84", "\xe2\x80\x85", "\xe2\x80\x86", "\xe2\x80\x87", "\xe2\x80\x88", "\xe2\x80\x89", "\xe2\x80\x8a",
    "\xe2\x80\xa8", "\xe2\x80\xa9", "\xe2\x80\xaf", "\xe2\x81\x9f", "\xe3\x80\x80",
};

bool isAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

/// Every byte of a wide space is past ASCII, so an ASCII character is no part of one.
bool isAscii(char c) {
    return static_cast<unsigned char>(c) < FIRST_PAST_ASCII;
}

/// The length of the white space that the text begins with; 0 when it begins with something else.
std::size_t leadingSpace(std::string_view text) {
    if (!text.empty() && isAscii(text.front()))
        return isAsciiSpace(text.front()) ? 1 : 0;
    for (const std::string_view space : WIDE_SPACES)
        if (text.substr(0, space.size()) == space)
            return space.size();
    return 0;
}

bool endsWithSpace(std::string_view text) {
    if (!text.empty() && isAscii(text.back()))
        return isAsciiSpace(text.back());
    return std::any_of(std::begin(WIDE_SPACES), std::end(WIDE_SPACES), [&](std::string_view space) {
        return text.size() >= space.size() && text.substr(text.size() - space.size()) == space;
    });
}

bool isControl(CodePoint c) {
    return c < ' ' || (c >= DELETE_CHARACTER && c <= LAST_C1_CONTROL);
}

/// Characters that only steer how the text around them is laid out, first to last of each range.
constexpr std::pair<CodePoint, CodePoint> FORMATTING[] = {
    {0x180e, 0x180e}, // Mongolian vowel separator
    {0x200b, 0x200f}, // zero widths, marks of direction
    {0x2060, 0x2064}, // word joiner, invisible operators
    {0xfeff, 0xfeff}, // byte order mark
};

bool isFormatting(CodePoint c) {
    return std::any_of(std::begin(FORMATTING), std::end(FORMATTING),
                       [c](const auto& range) { return c >= range.first && c <= range.second; });
}

} // namespace

// fmt's printf formatting takes no locale, whose tables the standard library fills as they are first read.
std::string detail::fill(const char* format, std::initializer_list<TextArgument> arguments) {
    fmt::dynamic_format_arg_store<fmt::printf_context> values;
    for (const TextArgument& argument : arguments)
        std::visit([&values](const auto& value) { values.push_back(value); }, argument);
    return fmt::vsprintf(std::string_view(format), values);
}

std::string trimBlanks(const std::string& text) {
    return boost::trim_copy_if(text, boost::is_any_of(" "));
}

Unseen findUnseen(std::string_view text) {
    using Utf8 = boost::locale::utf::utf_traits<char>;
    for (auto next = text.begin(); next != text.end();) {
        const CodePoint c = Utf8::decode(next, text.end());
        if (c == boost::locale::utf::illegal || c == boost::locale::utf::incomplete)
            return Unseen::NotUtf8;
        if (isControl(c))
            return Unseen::Control;
        if (isFormatting(c))
            return Unseen::Formatting;
    }
    return Unseen::Nothing;
}

bool isWhiteSpaceOnly(std::string_view text) {
    while (!text.empty()) {
        const std::size_t space = leadingSpace(text);
        if (space == 0)
            return false;
        text.remove_prefix(space);
    }
    return true;
}

bool hasWhiteSpaceAtAnEnd(std::string_view text) {
    return leadingSpace(text) > 0 || endsWithSpace(text);
}

std::vector<std::string> splitAt(const std::string& text, std::string_view separators) {
    std::vector<std::string> pieces;
    boost::split(pieces, text, boost::is_any_of(separators));
    return pieces;
}

} // namespace broker
