#include "Common/BsonValue.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "Common/Numbers.h"
#include "Common/Text.h"

namespace broker {
namespace {

using bson::BSONType;

template <class Number>
std::optional<Number> converted(std::optional<Number> value, Unread& why) {
    if (!value)
        why = Unread::NoConversion;
    return value;
}

template <class Integer>
std::optional<Integer> narrowed(std::optional<std::int64_t> value, Unread& why) {
    if (!value)
        return std::nullopt;
    if (*value < std::numeric_limits<Integer>::min() || *value > std::numeric_limits<Integer>::max()) {
        why = Unread::NoConversion;
        return std::nullopt;
    }
    return static_cast<Integer>(*value);
}

/// A conversion error that says what is wrong rather than the library's words.
class NotConverted : public boost::bad_lexical_cast {
public:
    explicit NotConverted(std::string what) : what_(std::move(what)) {}
    const char* what() const noexcept override { return what_.c_str(); }

private:
    std::string what_;
};

/// The reading of `find`, or what the readers throw instead.
template <class Find>
auto orThrow(Find find, const bson::BSONElement& field, std::string_view name, std::string_view wanted) {
    Unread why{};
    auto value = find(field, why);
    if (!value)
        unreadFailure(why, name, wanted).raise();
    return std::move(*value);
}

} // namespace

std::string fieldNotFound(std::string_view name) {
    return formatText("value of field [%s] not found", name);
}

Failure unreadFailure(Unread why, std::string_view name, std::string_view wanted) {
    switch (why) {
        case Unread::Missing: return Failure::text(fieldNotFound(name));
        case Unread::OtherType:
            return Failure::of(std::invalid_argument(formatText("undef value type of field [%s]", name)));
        default: return Failure::of(NotConverted(formatText("value of field [%s] is not %s", name, wanted)));
    }
}

std::optional<std::int64_t> findInt64(const bson::BSONElement& field, Unread& why) {
    switch (field.type()) {
        case BSONType::Int32: return field.asInt32();
        case BSONType::Int64: return field.asInt64();
        case BSONType::Bool: return field.asBool();
        case BSONType::Double: return converted(tolerantInteger(field.asDouble()), why);
        case BSONType::String: return converted(parseNumber<std::int64_t>(field.asString()), why);
        case BSONType::Missing: why = Unread::Missing; return std::nullopt;
        default: why = Unread::OtherType; return std::nullopt;
    }
}

std::optional<int> findInt(const bson::BSONElement& field, Unread& why) {
    return narrowed<int>(findInt64(field, why), why);
}

std::optional<bool> findBool(const bson::BSONElement& field, Unread& why) {
    return narrowed<bool>(findInt64(field, why), why);
}

std::optional<double> findDouble(const bson::BSONElement& field, Unread& why) {
    switch (field.type()) {
        case BSONType::Double: return field.asDouble();
        case BSONType::String: return converted(parseNumber<double>(field.asString()), why);
        default: {
            const auto integer = findInt64(field, why);
            return integer ? std::optional(static_cast<double>(*integer)) : std::nullopt;
        }
    }
}

std::optional<std::string> findString(const bson::BSONElement& field, Unread& why) {
    switch (field.type()) {
        case BSONType::String: return std::string(field.asString());
        case BSONType::Double: return doubleToText(field.asDouble());
        default: {
            const auto integer = findInt64(field, why);
            return integer ? std::optional(std::to_string(*integer)) : std::nullopt;
        }
    }
}

std::int64_t readInt64(const bson::BSONElement& field, std::string_view name) {
    return orThrow(findInt64, field, name, WANTED_WHOLE_NUMBER);
}

int readInt(const bson::BSONElement& field, std::string_view name) {
    return orThrow(findInt, field, name, WANTED_WHOLE_NUMBER);
}

int readWholeInt(const bson::BSONElement& field, std::string_view name) {
    std::optional<Failure> failure;
    const auto value = findWholeInt(field, name, failure);
    if (!value)
        failure->raise();
    return *value;
}

std::optional<int> findWholeInt(const bson::BSONElement& field, std::string_view name,
                                std::optional<Failure>& failure) {
    const bool fraction = field.type() == BSONType::Double && std::trunc(field.asDouble()) != field.asDouble();
    Unread why = Unread::NoConversion;
    const auto value = field.type() == BSONType::Bool || fraction ? std::nullopt : findInt(field, why);
    if (value)
        return value;
    failure =
        why == Unread::NoConversion
            ? Failure::of(std::invalid_argument(formatText("value of field [%s] is not a whole number in range", name)))
            : unreadFailure(why, name, WANTED_WHOLE_NUMBER);
    return std::nullopt;
}

std::string readString(const bson::BSONElement& field, std::string_view name) {
    return orThrow(findString, field, name, WANTED_TEXT);
}

int& getBsonInt(int& out, const bson::BSONObj& document, const char* name) {
    return out = readInt(document.getFieldDotted(name), name);
}

std::int64_t& getBsonInt64(std::int64_t& out, const bson::BSONObj& document, const char* name) {
    return out = readInt64(document.getFieldDotted(name), name);
}

double& getBsonDouble(double& out, const bson::BSONObj& document, const char* name) {
    return out = orThrow(findDouble, document.getFieldDotted(name), name, WANTED_NUMBER);
}

bool& getBsonBool(bool& out, const bson::BSONObj& document, const char* name) {
    return out = orThrow(findBool, document.getFieldDotted(name), name, WANTED_FLAG);
}

std::string& getBsonString(std::string& out, const bson::BSONObj& document, const char* name) {
    return out = readString(document.getFieldDotted(name), name);
}

std::string getBsonStringValue(const bson::BSONObj& document, const std::string& name) {
    return readString(document.getFieldDotted(name), name);
}

void appendAny(bson::BSONObjBuilder& builder, std::string_view name, const boost::any& value) {
    if (const auto* text = boost::any_cast<std::string>(&value))
        builder.append(name, *text);
    else if (const auto* integer = boost::any_cast<int>(&value))
        builder.append(name, *integer);
    else if (const auto* real = boost::any_cast<double>(&value))
        builder.append(name, *real);
    else if (const auto* character = boost::any_cast<char>(&value))
        builder.append(name, std::string_view(character, 1));
    else if (const auto* wide = boost::any_cast<std::int64_t>(&value))
        builder.append(name, *wide);
    else
        builder.append(name, boost::any_cast<bool>(value));
}

} // namespace broker
