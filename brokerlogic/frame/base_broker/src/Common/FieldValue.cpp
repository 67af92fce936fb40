#include "Common/FieldValue.h"

#include "Common/AnyValue.h"
#include "Common/Numbers.h"

namespace broker {

FieldValue::FieldValue(const boost::any& value) {
    if (value.empty())
        return;
    if (const auto* text = boost::any_cast<std::string>(&value))
        *this = FieldValue(*text);
    else if (const auto* integer = boost::any_cast<int>(&value))
        *this = FieldValue(*integer);
    else if (const auto* real = boost::any_cast<double>(&value))
        *this = FieldValue(*real);
    else if (const auto* character = boost::any_cast<char>(&value))
        *this = FieldValue(*character);
    else if (const auto* wide = boost::any_cast<std::int64_t>(&value))
        *this = FieldValue(*wide);
    else if (const auto* flag = boost::any_cast<bool>(&value))
        *this = FieldValue(*flag);
    else {
        kind_ = Kind::Other;
        other_ = value;
    }
}

std::string FieldValue::toText() const {
    switch (kind()) {
        case Kind::Int: return std::to_string(asInt());
        case Kind::Int64: return std::to_string(asInt64());
        case Kind::Double: return doubleToText(asDouble());
        case Kind::Char: return std::string(1, asChar());
        case Kind::Bool: return asBool() ? "1" : "0";
        case Kind::Text: return asText();
        case Kind::Other: return anyToString(asOther());
        case Kind::None: break;
    }
    return {};
}

boost::any FieldValue::toAny() const {
    switch (kind()) {
        case Kind::Int: return asInt();
        case Kind::Int64: return asInt64();
        case Kind::Double: return asDouble();
        case Kind::Char: return asChar();
        case Kind::Bool: return asBool();
        case Kind::Text: return asText();
        case Kind::Other: return asOther();
        case Kind::None: break;
    }
    return {};
}

} // namespace broker
