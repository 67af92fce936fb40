#include "Futures/FuturesSession.h"

#include <stdexcept>

#include "Common/BsonValue.h"
#include "utils/BsonTools.h"

namespace broker::futures {

void FuturesSession::init(const bson::BSONObj& params) {
    const bson::BSONElement user = params.getField(USER_NAME_FIELD);
    if (user.missing() || user.type() == bson::BSONType::Null)
        throw std::invalid_argument(formatText("value of required unity field [%s] not found", USER_NAME_FIELD));
    Unread why{};
    std::optional<std::string> name = findString(user, why);
    if (!name)
        throw std::invalid_argument(formatText("value of unity field [%s] is not a text", USER_NAME_FIELD));
    setUserName(std::move(*name));
    utils::get_be_vec(addresses_, params, ADDRESSES_FIELD);
    if (addresses_.empty())
        throw std::runtime_error("none of trading address");
}

} // namespace broker::futures
