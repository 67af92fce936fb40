#pragma once

#include <future>

#include "support/Peer.h"

namespace bench {

/// An agent for one session of ACCOUNT that answers queries from `pages`, on a thread of its own.
/// Owned by the main thread, and destroyed after the host: it serves until the link closes.
class CannedAgent {
public:
    /// The page that follows `first` records. Runs on the agent's thread.
    using Pages = std::function<bson::BSONObj(std::size_t first)>;

    explicit CannedAgent(Pages pages);

    const std::string& address() const { return port_.address(); }

private:
    void serve() const;
    bson::BSONObj answer(const bson::BSONObj& request) const;

    const Pages pages_;
    test::Port port_;
    std::future<void> serving_;
};

} // namespace bench
