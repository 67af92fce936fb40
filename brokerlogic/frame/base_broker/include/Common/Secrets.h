#pragma once

#include "bson/BSONObj.h"

namespace broker {

/// A field that the host sends encrypted.
inline bool isPassword(std::string_view name) {
    return name == "password" || name == "oldPwd" || name == "newPwd";
}

/// A field whose value no log line may show.
inline bool isSecret(std::string_view name) {
    return isPassword(name) || name == "user_token";
}

/// The way a document goes into a log line.
inline std::string logText(const bson::BSONObj& document) {
    return document.toString(isSecret);
}

} // namespace broker
