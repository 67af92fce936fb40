// For the programs around the module only: a host's NetConnection need not have it, and the module never names it.
#pragma once

#include "bson/BSONObj.h"

namespace net {

/// One message of a link, taken apart. A value; any thread may use its own.
struct Frame {
    enum class Type { Call, Answer, Notification };

    Type type = Type::Call;
    std::int64_t seq = 0;
    std::string func;
    bson::BSONObj body; ///< `param` of a call or notification, `result` of an answer
    bson::BSONObj error;

    static Frame call(std::int64_t seq, std::string func, bson::BSONObj param);
    static Frame answer(std::int64_t seq, bson::BSONObj result, bson::BSONObj error = {});
    static Frame notification(std::string func, bson::BSONObj param);

    /// Throws std::invalid_argument when a field is missing or of another type.
    static Frame decode(const bson::BSONObj& document);
    bson::BSONObj encode() const;
};

} // namespace net
