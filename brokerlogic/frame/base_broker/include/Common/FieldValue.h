#pragma once

#include <boost/any.hpp>
#include <cstdint>
#include <string>
#include <variant>

namespace broker {

/// One value of a record, held by its type, so that it needs no heap block of its own (a long text needs its
/// string's). A value of a type that no field has is held as boost::any, and has no BSON form. A value of whoever
/// holds it, used by one thread at a time.
class FieldValue {
public:
    enum class Kind : std::uint8_t { None, Int, Int64, Double, Char, Bool, Text, Other };

    FieldValue() = default;
    FieldValue(int value) : value_(value) {}
    FieldValue(std::int64_t value) : value_(value) {}
    FieldValue(double value) : value_(value) {}
    FieldValue(char value) : value_(value) {}
    FieldValue(bool value) : value_(value) {}
    FieldValue(std::string value) : value_(std::move(value)) {}
    FieldValue(const char* value) : value_(std::string(value)) {}
    /// A held int, int64, double, char, bool or text takes its own slot; nothing held gives no value.
    FieldValue(const boost::any& value);
    /// A value of any other type.
    template <class Other>
    FieldValue(Other value) : value_(boost::any(std::move(value))) {}

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool empty() const { return kind() == Kind::None; }
    bool is(Kind kind) const { return this->kind() == kind; }

    /// Each throws boost::bad_any_cast for a value of another kind, as reading it through boost::any would.
    int asInt() const { return held<int>(); }
    std::int64_t asInt64() const { return held<std::int64_t>(); }
    double asDouble() const { return held<double>(); }
    char asChar() const { return held<char>(); }
    bool asBool() const { return held<bool>(); }
    const std::string& asText() const { return held<std::string>(); }
    std::string& asText() { return const_cast<std::string&>(held<std::string>()); }
    const boost::any& asOther() const { return held<boost::any>(); }

    /// As anyToString does for the value held as boost::any.
    std::string toText() const;
    boost::any toAny() const;

private:
    template <class Held>
    const Held& held() const {
        if (const auto* value = std::get_if<Held>(&value_))
            return *value;
        throw boost::bad_any_cast();
    }

    // In the order of Kind.
    std::variant<std::monostate, int, std::int64_t, double, char, bool, std::string, boost::any> value_;
};

} // namespace broker
