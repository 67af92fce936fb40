#pragma once

#include <boost/any.hpp>
#include <string>

namespace broker {

template <class T>
bool isAnyType(const boost::any& value) {
    return value.type() == typeid(T);
}

/// Orders values of one held type; doubles within TOLERANCE are equivalent.
/// Values of different types are equivalent too, so a lookup has to check the type of what it finds. Any thread may
/// use it.
struct AnyLess {
    bool operator()(const boost::any& a, const boost::any& b) const;
};

bool anyEqual(const boost::any& a, const boost::any& b);

/// A text, character, number or bool as text. Anything else gives the empty text.
std::string anyToString(const boost::any& value);

} // namespace broker

namespace utils {

/// As broker::anyToString, for the types that a value map can hold only.
std::string anyToString(const boost::any& value);

} // namespace utils
