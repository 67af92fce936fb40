#pragma once

#include "FinalBroker.h"
#include "UfxBroker.h"

namespace bench {

/// The real broker with one session logged in, without sockets or threads: all its work runs inside `ask`.
/// Made as a FinalBroker; owned and called by one thread.
class LocalBroker : public broker::ufx::UfxBroker {
public:
    LocalBroker(const broker::BrokerKey& key, const std::string& account);

    /// The module's calls to the agent get `results`, one each; any further call stays unanswered.
    void ask(const std::string& func, const bson::BSONObj& params, std::vector<bson::BSONObj> results = {});

    /// The last document for the agent. Right after the login, that is the subscription.
    const bson::BSONObj& lastCall() const { return lastCall_; }
    std::size_t callCount() const { return callCount_; }
    /// The last document for the host.
    const bson::BSONObj& lastAnswer() const { return lastAnswer_; }

    broker::BaseClientPtr createClient(const std::string& name) override;

private:
    class Client;
    class Connection;

    const net::NetConnectionPtr connection_;
    std::int64_t seq_ = 0;
    std::vector<bson::BSONObj> results_;
    bson::BSONObj lastCall_;
    std::size_t callCount_ = 0;
    bson::BSONObj lastAnswer_;
};

} // namespace bench
