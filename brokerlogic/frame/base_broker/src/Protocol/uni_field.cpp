#include "Protocol/uni_field.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include "Common/Numbers.h"
#include "Common/Text.h"

namespace broker {
namespace {

FieldValue fixedValueOf(uni_type type) {
    switch (type) {
        case UNI_INT: return 0;
        case UNI_INT64: return std::int64_t{0};
        case UNI_DOUBLE: return 0.0;
        case UNI_STRING: return std::string();
        case UNI_BOOL: return true;
        case UNI_CHAR: return '\0';
        default: return {};
    }
}

} // namespace

uni_field::uni_field(const char* name, const char* description, uni_type type, bool required, boost::any default_value)
    : name(name), description(description), type(type), required(required), default_value(std::move(default_value)) {}

FieldValue& stringToValue(FieldValue& out, uni_type type, const std::string& text) {
    if (text.empty() && type != UNI_STRING)
        return out = FieldValue();
    switch (type) {
        case UNI_INT: return out = leadingInt(text);
        case UNI_DOUBLE: return out = leadingDouble(text);
        case UNI_STRING: return out = text;
        case UNI_BOOL: return out = text != "0";
        case UNI_CHAR: return out = char{text.front()};
        case UNI_INT64:
            if (const auto number = parseNumber<std::int64_t>(text))
                return out = *number;
            throw boost::bad_lexical_cast();
        default: throw formatText("failed to convert from string [%s] to type [%d]", text, static_cast<int>(type));
    }
}

FieldValue& getUnityFieldDefault(FieldValue& out, const uni_field& field) {
    out = fixedValueOf(field.type);
    if (!out.empty() && !field.default_value.empty())
        out = field.default_value;
    return out;
}

} // namespace broker
