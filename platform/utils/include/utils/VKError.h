#pragma once

#include "bson/BSONObj.h"

namespace utils {

/// The error of a failed RPC call and its document form. A value, used by one thread at a time.
class VKError {
public:
    VKError() = default;
    VKError(int id, std::string message) : id_(id), message_(std::move(message)) {}

    int errorID() const { return id_; }
    const std::string& errorMsg() const { return message_; }

    /// A field that is absent or of another type reads as 0 or as the empty text.
    void bsonValueFromObj(const bson::BSONObj& document);
    bson::BSONObj toObj() const;

private:
    int id_ = 0;
    std::string message_;
};

} // namespace utils
