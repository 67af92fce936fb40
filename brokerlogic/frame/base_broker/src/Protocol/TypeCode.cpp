#include "Protocol/TypeCode.h"

#include <boost/locale/utf.hpp>
#include <cmath>

#include "Common/Numbers.h"
#include "Common/Text.h"

namespace broker {
namespace {

using CodePoint = boost::locale::utf::code_point;

constexpr char FIRST_PRINTABLE = ' ';
constexpr char LAST_PRINTABLE = '~';
constexpr CodePoint DELETE_CHARACTER = 0x7f;
constexpr CodePoint LAST_C1_CONTROL = 0x9f;

bool isControl(CodePoint c) {
    return c < static_cast<CodePoint>(FIRST_PRINTABLE) || (c >= DELETE_CHARACTER && c <= LAST_C1_CONTROL);
}

const char* textBreach(std::string_view value) {
    using Utf8 = boost::locale::utf::utf_traits<char>;
    for (auto next = value.begin(); next != value.end();) {
        const CodePoint c = Utf8::decode(next, value.end());
        if (c == boost::locale::utf::illegal || c == boost::locale::utf::incomplete)
            return "is not UTF-8";
        if (isControl(c))
            return "holds a control character";
    }
    return nullptr;
}

const char* numberBreach(std::string_view value, bool whole) {
    // Through a double, a long integer would lose its last digits.
    if (parseNumber<std::int64_t>(value))
        return nullptr;
    const auto number = parseNumber<double>(value);
    if (!number || std::isnan(*number))
        return "is not a number";
    if (!fitsInt64(*number))
        return "is not a number in range";
    // A number near a whole one would reach the counter as that one, which nobody sent.
    if (whole && std::trunc(*number) != *number)
        return "is not a whole number";
    return nullptr;
}

} // namespace

ValueKind valueKindOf(std::string_view typeCode) {
    if (typeCode == CHARACTER_TYPE_CODE)
        return ValueKind::Character;
    if (contains(typeCode, 'C'))
        return ValueKind::Text;
    if (!contains(typeCode, 'N'))
        return ValueKind::Unknown;
    return contains(typeCode, '.') ? ValueKind::Decimal : ValueKind::Integer;
}

bool isPrintableCode(int code) {
    return code >= FIRST_PRINTABLE && code <= LAST_PRINTABLE;
}

const char* breachOf(std::string_view value, ValueKind kind) {
    switch (kind) {
        case ValueKind::Character:
            return value.size() == 1 && isPrintableCode(value[0]) ? nullptr : "is not one printable ASCII character";
        case ValueKind::Text: return textBreach(value);
        case ValueKind::Integer: return numberBreach(value, true);
        case ValueKind::Decimal: return numberBreach(value, false);
        case ValueKind::Unknown: break;
    }
    return nullptr;
}

const char* notOfKind(ValueKind kind) {
    switch (kind) {
        case ValueKind::Character: return "is not a character";
        case ValueKind::Text: return "is not a text";
        case ValueKind::Integer:
        case ValueKind::Decimal: return "is not a number";
        case ValueKind::Unknown: break;
    }
    return "cannot be read";
}

} // namespace broker
