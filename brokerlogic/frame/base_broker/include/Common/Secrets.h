#pragma once

#include <string>
#include <string_view>

#include "bson/BSONObj.h"

namespace broker {

/// What a log line shows in place of a secret value.
inline constexpr char MASK[] = "******";

/// A field that the host sends encrypted.
inline bool isPassword(std::string_view name) {
    return name == "password" || name == "oldPwd" || name == "newPwd";
}

/// A field whose value no log line may show.
inline bool isSecret(std::string_view name) {
    return isPassword(name) || name == "user_token";
}

/// Whether the document has a secret field, however deep.
bool holdsSecret(const bson::BSONObj& document);

/// The document as the BSON library renders each of its fields, but with MASK for the value of every secret field,
/// however deep: the host's library knows no secrets.
std::string maskedText(const bson::BSONObj& document);

/// The way a document goes into a log line.
inline std::string logText(const bson::BSONObj& document) {
    return holdsSecret(document) ? maskedText(document) : document.toString();
}

/// The way one field goes into a log line, as "name: value".
std::string logText(const bson::BSONElement& field);

} // namespace broker
