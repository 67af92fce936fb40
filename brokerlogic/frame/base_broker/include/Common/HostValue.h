#pragma once

#include <boost/any.hpp>
#include <cstdint>
#include <string>

namespace broker {

/// One value of a host request's field, as the field's unity type holds it, or the field's default: read without a
/// heap holder for each value. Owned and used by one thread at a time.
class HostValue {
public:
    enum class Held { Nothing, Text, Int, Int64, Double, Bool, Char, Default };

    void clear() {
        held_ = Held::Nothing;
        sentAsBoolean_ = false;
    }
    void setText(std::string value);
    void setInt(int value);
    void setInt64(std::int64_t value);
    void setDouble(double value);
    void setBool(bool value);
    void setChar(char value);
    /// `value` outlives this.
    void setDefault(const boost::any& value);
    /// The host sent true or false for a field of another type, which reads as 1 or 0.
    void markSentAsBoolean() { sentAsBoolean_ = true; }

    Held held() const { return held_; }
    bool sentAsBoolean() const { return sentAsBoolean_; }
    bool empty() const { return held_ == Held::Nothing || (held_ == Held::Default && fallback_->empty()); }
    /// The empty text, which stays empty without a value map.
    bool isEmptyText() const { return held_ == Held::Text && text_.empty(); }
    /// Only for what they hold.
    const std::string& text() const { return text_; }
    char character() const { return static_cast<char>(integer_); }
    int integer() const { return static_cast<int>(integer_); }
    /// The number of a double, given or default; null for any other value.
    const double* real() const;

    boost::any toAny() const;
    /// As anyToString of the same value.
    std::string toText() const;

private:
    Held held_ = Held::Nothing;
    std::string text_;
    std::int64_t integer_ = 0;
    double real_ = 0;
    const boost::any* fallback_ = nullptr;
    bool sentAsBoolean_ = false;
};

} // namespace broker
