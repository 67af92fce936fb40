#include "Common/AnyValue.h"

#include <iostream>

#include "Common/Numbers.h"

namespace broker {
namespace {

template <class T>
int compareAs(const boost::any& a, const boost::any& b) {
    const T& first = boost::any_cast<const T&>(a);
    const T& second = boost::any_cast<const T&>(b);
    return first < second ? -1 : second < first;
}

int compareDoubles(double a, double b) {
    if (a - b < -TOLERANCE)
        return -1;
    return a - b <= TOLERANCE ? 0 : 1;
}

/// Of two values of one held type; nothing when that type has no order.
std::optional<int> compare(const boost::any& a, const boost::any& b) {
    if (isAnyType<std::string>(a))
        return compareAs<std::string>(a, b);
    if (isAnyType<int>(a))
        return compareAs<int>(a, b);
    if (isAnyType<char>(a))
        return static_cast<signed char>(boost::any_cast<char>(a)) - static_cast<signed char>(boost::any_cast<char>(b));
    if (isAnyType<double>(a))
        return compareDoubles(boost::any_cast<double>(a), boost::any_cast<double>(b));
    if (isAnyType<std::int64_t>(a))
        return compareAs<std::int64_t>(a, b);
    return std::nullopt;
}

} // namespace

bool AnyLess::operator()(const boost::any& a, const boost::any& b) const {
    return a.type() == b.type() && compare(a, b).value_or(0) < 0;
}

bool anyEqual(const boost::any& a, const boost::any& b) {
    if (a.type() != b.type())
        return false;
    const auto order = compare(a, b);
    if (!order)
        std::cerr << "undef type for any compare" << std::endl;
    return order == 0;
}

std::string anyToString(const boost::any& value) {
    if (value.empty())
        return {};
    std::string text = utils::anyToString(value);
    if (!text.empty())
        return text;
    if (const auto* flag = boost::any_cast<bool>(&value))
        return *flag ? "1" : "0";
    if (const auto* character = boost::any_cast<unsigned char>(&value))
        return std::string(1, static_cast<char>(*character));
    if (const auto* number = boost::any_cast<long>(&value))
        return std::to_string(*number);
    if (const auto* number = boost::any_cast<unsigned long>(&value))
        return std::to_string(*number);
    return {};
}

} // namespace broker

std::string utils::anyToString(const boost::any& value) {
    if (const auto* text = boost::any_cast<std::string>(&value))
        return *text;
    if (const auto* number = boost::any_cast<int>(&value))
        return std::to_string(*number);
    if (const auto* character = boost::any_cast<char>(&value))
        return std::string(1, *character);
    if (const auto* number = boost::any_cast<double>(&value))
        return broker::doubleToText(*number);
    if (const auto* number = boost::any_cast<std::int64_t>(&value))
        return std::to_string(*number);
    return {};
}
