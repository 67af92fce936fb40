#include "Common/HostValue.h"

#include "Common/AnyValue.h"
#include "Common/Numbers.h"

namespace broker {

void HostValue::setText(std::string value) {
    held_ = Held::Text;
    text_ = std::move(value);
}

void HostValue::setInt(int value) {
    held_ = Held::Int;
    integer_ = value;
}

void HostValue::setInt64(std::int64_t value) {
    held_ = Held::Int64;
    integer_ = value;
}

void HostValue::setDouble(double value) {
    held_ = Held::Double;
    real_ = value;
}

void HostValue::setBool(bool value) {
    held_ = Held::Bool;
    integer_ = value;
}

void HostValue::setChar(char value) {
    held_ = Held::Char;
    integer_ = value;
}

void HostValue::setDefault(const boost::any& value) {
    held_ = Held::Default;
    fallback_ = &value;
}

const double* HostValue::real() const {
    if (held_ == Held::Double)
        return &real_;
    return held_ == Held::Default ? boost::any_cast<double>(fallback_) : nullptr;
}

boost::any HostValue::toAny() const {
    switch (held_) {
        case Held::Text: return text_;
        case Held::Int: return integer();
        case Held::Int64: return integer_;
        case Held::Double: return real_;
        case Held::Bool: return integer_ != 0;
        case Held::Char: return character();
        case Held::Default: return *fallback_;
        default: return {};
    }
}

std::string HostValue::toText() const {
    switch (held_) {
        case Held::Text: return text_;
        case Held::Int:
        case Held::Int64: return std::to_string(integer_);
        case Held::Double: return doubleToText(real_);
        case Held::Bool: return integer_ != 0 ? "1" : "0";
        case Held::Char: return std::string(1, character());
        case Held::Default: return anyToString(*fallback_);
        default: return {};
    }
}

} // namespace broker
