#pragma once

#include <boost/any.hpp>
#include <optional>

#include "Common/Errors.h"
#include "bson/BSONObjBuilder.h"

// Reads a field as the type the caller wants, whichever of double, string, boolean, int32 and int64 the sender chose.
// A missing field throws a std::string, any other BSON type std::invalid_argument, and a value that does not convert
// boost::bad_lexical_cast, in words that name the field. The name may be a dotted path.
namespace broker {

int& getBsonInt(int& out, const bson::BSONObj& document, const char* name);
/// This and the next three are kept for the generic frame; this module has no caller.
std::int64_t& getBsonInt64(std::int64_t& out, const bson::BSONObj& document, const char* name);
double& getBsonDouble(double& out, const bson::BSONObj& document, const char* name);
bool& getBsonBool(bool& out, const bson::BSONObj& document, const char* name);
std::string& getBsonString(std::string& out, const bson::BSONObj& document, const char* name);
std::string getBsonStringValue(const bson::BSONObj& document, const std::string& name);

/// The same readings of a field that is already looked up.
int readInt(const bson::BSONElement& field, std::string_view name);
std::int64_t readInt64(const bson::BSONElement& field, std::string_view name);
/// As readInt, but a boolean, a double with a fraction and a number beyond an int throw std::invalid_argument.
int readWholeInt(const bson::BSONElement& field, std::string_view name);
/// The same without throwing: nothing, and in `failure` what readWholeInt throws.
std::optional<int> findWholeInt(const bson::BSONElement& field, std::string_view name, std::optional<Failure>& failure);
std::string readString(const bson::BSONElement& field, std::string_view name);

/// Why a field gave no value of the type wanted.
enum class Unread { Missing, OtherType, NoConversion };

/// The same readings without throwing: nothing, and the reason in `why`.
std::optional<int> findInt(const bson::BSONElement& field, Unread& why);
std::optional<std::int64_t> findInt64(const bson::BSONElement& field, Unread& why);
std::optional<double> findDouble(const bson::BSONElement& field, Unread& why);
std::optional<bool> findBool(const bson::BSONElement& field, Unread& why);
std::optional<std::string> findString(const bson::BSONElement& field, Unread& why);
/// A reading as a value of any type.
template <class Value>
std::optional<boost::any> held(std::optional<Value> value) {
    return value ? std::optional<boost::any>(std::move(*value)) : std::nullopt;
}

/// What a value has to be to be read as a type, in the words of the failure to read it.
inline constexpr char WANTED_WHOLE_NUMBER[] = "a whole number in range";
inline constexpr char WANTED_NUMBER[] = "a number";
inline constexpr char WANTED_FLAG[] = "0 or 1";
inline constexpr char WANTED_TEXT[] = "a text";

/// What the readings that throw throw for it. A value that does not convert is boost::bad_lexical_cast, which says
/// that the value is not what is `wanted`.
Failure unreadFailure(Unread why, std::string_view name, std::string_view wanted);

std::string fieldNotFound(std::string_view name);

/// Appends a value by its held type, a char as a text of that character. Throws boost::bad_any_cast for other types.
void appendAny(bson::BSONObjBuilder& builder, std::string_view name, const boost::any& value);

} // namespace broker
