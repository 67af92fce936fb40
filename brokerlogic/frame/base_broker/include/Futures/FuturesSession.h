#pragma once

#include <vector>

#include "Session.h"

namespace broker::futures {

/// A session that takes its user name and trading addresses from the login. Owned by the session manager and by the
/// packets of its requests. `init` runs on the login's thread before the session is registered; the broker's service
/// writes `subscribeSeq`, which any thread may read.
class FuturesSession : public Session {
public:
    /// The login's fields that the session is made of.
    static constexpr char USER_NAME_FIELD[] = "userName";
    static constexpr char ADDRESSES_FIELD[] = "addresses";

    FuturesSession() : Session(0) {}

    /// Throws when the login lacks the user name or has no trading address.
    void init(const bson::BSONObj& params) override;

    /// The host's sequence number of the request that subscribed the session.
    std::atomic<std::int64_t> subscribeSeq{0};

private:
    std::vector<std::string> addresses_;
};

} // namespace broker::futures
