#include "Futures/FuturesSession.h"

#include <stdexcept>

#include "Common/BsonValue.h"
#include "utils/BsonTools.h"

namespace broker::futures {

void FuturesSession::init(const bson::BSONObj& params) {
    setUserName(getBsonStringValue(params, USER_NAME_FIELD));
    utils::get_be_vec(addresses_, params, ADDRESSES_FIELD);
    if (addresses_.empty())
        throw std::runtime_error("none of trading address");
}

} // namespace broker::futures
