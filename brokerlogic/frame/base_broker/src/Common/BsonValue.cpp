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
Number converted(const std::optional<Number>& value) {
    if (!value)
        throw boost::bad_lexical_cast();
    return *value;
}

template <class Integer>
Integer narrowed(std::int64_t value) {
    if (value < std::numeric_limits<Integer>::min() || value > std::numeric_limits<Integer>::max())
        throw boost::bad_lexical_cast();
    return static_cast<Integer>(value);
}

} // namespace

std::string fieldNotFound(std::string_view name) {
    return formatText("value of field [%s] not found", name);
}

std::int64_t readInt64(const bson::BSONElement& field, std::string_view name) {
    switch (field.type()) {
        case BSONType::Int32: return field.asInt32();
        case BSONType::Int64: return field.asInt64();
        case BSONType::Bool: return field.asBool();
        case BSONType::Double: return converted(tolerantInteger(field.asDouble()));
        case BSONType::String: return converted(parseNumber<std::int64_t>(field.asString()));
        case BSONType::Missing: throw fieldNotFound(name);
        default: throw std::invalid_argument(formatText("undef value type of field [%s]", name));
    }
}

int readInt(const bson::BSONElement& field, std::string_view name) {
    return narrowed<int>(readInt64(field, name));
}

int readWholeInt(const bson::BSONElement& field, std::string_view name) {
    const auto notWhole = [&] {
        return std::invalid_argument(formatText("value of field [%s] is not a whole number in range", name));
    };
    const bool fraction = field.type() == BSONType::Double && std::trunc(field.asDouble()) != field.asDouble();
    if (field.type() == BSONType::Bool || fraction)
        throw notWhole();
    try {
        return readInt(field, name);
    } catch (const boost::bad_lexical_cast&) {
        throw notWhole();
    }
}

bool readBool(const bson::BSONElement& field, std::string_view name) {
    return narrowed<bool>(readInt64(field, name));
}

double readDouble(const bson::BSONElement& field, std::string_view name) {
    switch (field.type()) {
        case BSONType::Double: return field.asDouble();
        case BSONType::String: return converted(parseNumber<double>(field.asString()));
        default: return static_cast<double>(readInt64(field, name));
    }
}

std::string readString(const bson::BSONElement& field, std::string_view name) {
    switch (field.type()) {
        case BSONType::String: return std::string(field.asString());
        case BSONType::Double: return doubleToText(field.asDouble());
        default: return std::to_string(readInt64(field, name));
    }
}

int& getBsonInt(int& out, const bson::BSONObj& document, const char* name) {
    return out = readInt(document.getFieldDotted(name), name);
}

std::int64_t& getBsonInt64(std::int64_t& out, const bson::BSONObj& document, const char* name) {
    return out = readInt64(document.getFieldDotted(name), name);
}

double& getBsonDouble(double& out, const bson::BSONObj& document, const char* name) {
    return out = readDouble(document.getFieldDotted(name), name);
}

bool& getBsonBool(bool& out, const bson::BSONObj& document, const char* name) {
    return out = readBool(document.getFieldDotted(name), name);
}

std::string& getBsonString(std::string& out, const bson::BSONObj& document, const char* name) {
    return out = readString(document.getFieldDotted(name), name);
}

std::string getBsonStringValue(const bson::BSONObj& document, const std::string& name) {
    return readString(document.getFieldDotted(name), name);
}

void getCheckedBsonString(std::string& out, const bson::BSONObj& document, const char* name) {
    if (const auto field = document.getFieldDotted(name); !field.missing())
        out = readString(field, name);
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
