#include "Common/Text.h"

#include <fmt/args.h>
#include <fmt/printf.h>
#include <unicode/uchar.h>
#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>
#include <boost/algorithm/string/trim.hpp>
#include <boost/locale/utf.hpp>
#include <cstdint>

namespace broker {
namespace {

using CodePoint = boost::locale::utf::code_point;

constexpr std::uint32_t WHITE_SPACE = U_GC_ZS_MASK | U_GC_ZL_MASK | U_GC_ZP_MASK;
constexpr std::uint32_t INVISIBLE = U_GC_CF_MASK | U_GC_CS_MASK | U_GC_CO_MASK | U_GC_CN_MASK;

Unseen kindOf(CodePoint c) {
    const auto character = static_cast<UChar32>(c);
    const std::uint32_t classes = U_GET_GC_MASK(character);
    if (classes & U_GC_CC_MASK)
        return Unseen::Control;
    if (classes & WHITE_SPACE)
        return Unseen::WhiteSpace;
    // Variation selectors, the combining grapheme joiner and Hangul fillers are marks and letters by their classes:
    // only this property tells that no screen shows them.
    if ((classes & INVISIBLE) || u_hasBinaryProperty(character, UCHAR_DEFAULT_IGNORABLE_CODE_POINT))
        return Unseen::Invisible;
    return Unseen::Nothing;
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
        if (const Unseen kind = kindOf(c); kind != Unseen::Nothing)
            return kind;
    }
    return Unseen::Nothing;
}

std::vector<std::string> splitAt(const std::string& text, std::string_view separators) {
    std::vector<std::string> pieces;
    boost::split(pieces, text, boost::is_any_of(separators));
    return pieces;
}

} // namespace broker
