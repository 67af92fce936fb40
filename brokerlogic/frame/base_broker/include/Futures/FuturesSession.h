#pragma once

#include <vector>

#include "Session.h"

namespace broker::futures {

/// A session that takes its user name and trading addresses from the login. Owned and called as Session is.
class FuturesSession : public Session {
public:
    FuturesSession() : Session(0) {}

    /// Throws when the login lacks the user name or has no trading address.
    void init(const bson::BSONObj& params) override;

    /// The host's sequence number of the request that subscribed the session.
    std::atomic<std::int64_t> subscribeSeq{0};

private:
    std::vector<std::string> addresses_;
};

} // namespace broker::futures
