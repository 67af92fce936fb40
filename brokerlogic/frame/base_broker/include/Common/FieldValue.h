#pragma once

#include <boost/any.hpp>
#include <cstdint>
#include <string>
#include <string_view>

namespace broker {

/// One value of a record, held by its type, so that it needs no heap block of its own (a long text needs its
/// string's). A value of a type that no field has is held as boost::any, and has no BSON form. A value of whoever
/// holds it, used by one thread at a time.
class FieldValue {
public:
    enum class Kind : std::uint8_t { None, Int, Int64, Double, Char, Bool, Text, Other };

    FieldValue() = default;
    FieldValue(int value) : kind_(Kind::Int), integer_(value) {}
    FieldValue(std::int64_t value) : kind_(Kind::Int64), integer_(value) {}
    FieldValue(double value) : kind_(Kind::Double), real_(value) {}
    FieldValue(char value) : kind_(Kind::Char), integer_(value) {}
    FieldValue(bool value) : kind_(Kind::Bool), integer_(value) {}
    FieldValue(std::string value) : kind_(Kind::Text), text_(std::move(value)) {}
    FieldValue(const char* value) : kind_(Kind::Text), text_(value) {}
    /// A held int, int64, double, char, bool or text takes its own slot; nothing held gives no value.
    FieldValue(const boost::any& value);
    /// A value of any other type.
    template <class Other>
    FieldValue(Other value) : kind_(Kind::Other), other_(std::move(value)) {}

    /// Holds that text, in the room of a text held before.
    void setText(std::string_view text) {
        kind_ = Kind::Text;
        text_.assign(text);
    }

    Kind kind() const { return kind_; }
    bool empty() const { return kind_ == Kind::None; }
    bool is(Kind kind) const { return kind_ == kind; }

    /// Each throws boost::bad_any_cast for a value of another kind, as reading it through boost::any would.
    int asInt() const { return static_cast<int>(held(Kind::Int).integer_); }
    std::int64_t asInt64() const { return held(Kind::Int64).integer_; }
    double asDouble() const { return held(Kind::Double).real_; }
    char asChar() const { return static_cast<char>(held(Kind::Char).integer_); }
    bool asBool() const { return held(Kind::Bool).integer_ != 0; }
    const std::string& asText() const { return held(Kind::Text).text_; }
    std::string& asText() { return const_cast<std::string&>(held(Kind::Text).text_); }
    const boost::any& asOther() const { return held(Kind::Other).other_; }

    /// As anyToString does for the value held as boost::any.
    std::string toText() const;
    boost::any toAny() const;

private:
    const FieldValue& held(Kind kind) const {
        if (kind_ != kind)
            throw boost::bad_any_cast();
        return *this;
    }

    // Side by side rather than in a union, so that moving a value takes no dispatch on its kind.
    Kind kind_ = Kind::None;
    union {
        std::int64_t integer_ = 0; ///< of an int, an int64, a char or a bool
        double real_;
    };
    std::string text_;
    boost::any other_;
};

} // namespace broker
