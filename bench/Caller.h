#pragma once

#include "support/Peer.h"

namespace bench {

/// The calling end of one link. Owned and called by one thread.
class Caller {
public:
    struct Reply {
        bson::BSONObj result;
        double microseconds; ///< from the call's first byte to the answer's last
    };

    explicit Caller(const std::string& address) : peer_(test::Peer::connect(address)) {}
    /// A session of a host.
    static Caller loggedIn(const std::string& address, const std::string& account);

    Reply call(const std::string& func, const bson::BSONObj& params);
    void awaitNotification() const;

private:
    test::Peer peer_;
    std::int64_t seq_ = 0;
};

} // namespace bench
