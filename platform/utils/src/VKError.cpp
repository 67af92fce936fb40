/*
 * Converts an error to and from a BSON object with an ErrorID and an ErrorMsg field.
 */
#include "utils/VKError.h"

#include "bson/BSONObjBuilder.h"

namespace utils {

void VKError::bsonValueFromObj(const bson::BSONObj& document) {
    const auto id = document.getField("ErrorID");
    const auto message = document.getField("ErrorMsg");
    // An id of another numeric type, such as a double, also reads as 0.
    id_ = id.type() == bson::BSONType::Int32 ? id.asInt32() : 0;
    message_ = message.type() == bson::BSONType::String ? message.asString() : "";
}

bson::BSONObj VKError::toObj() const {
    return bson::BSONObjBuilder().append("ErrorID", id_).append("ErrorMsg", message_).obj();
}

} // namespace utils
