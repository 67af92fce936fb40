#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "Futures/FuturesBroker.h"

namespace broker::ufx {

/// The broker for the UFX futures counter: what the host gets from the module's factory. Owned by the host, any of
/// whose threads may call it once `init` has returned. Its answer hooks (for the simulator's answers too), its push and
/// its reconnection hooks run on `ioService`; the factories on whichever thread needs the object: a login's makes the
/// session and its client.
class UfxBroker : public futures::FuturesBroker {
public:
    /// A session's client waits `reconnectDelay` before it tries a lost or absent agent again.
    explicit UfxBroker(const BrokerKey& key,
                       boost::posix_time::time_duration reconnectDelay = boost::posix_time::seconds(3));

    bool init(const ConfigurationPtr& config) override;
    BaseClientPtr createClient(const std::string& name) override;

protected:
    void addSettings(SettingsCheck& check) const override;
    boost::shared_ptr<ProtocolConverter> createConverter() override;
    SessionPtr createSession() override;
    BaseReqPtr createReq(std::int64_t seq, const net::NetConnectionPtr& connection, const SessionPtr& session,
                         const std::string& func) override;

    /// Until its login is answered with success, a session is only a claim to an account, and the counter data that
    /// its calls would carry is missing or another's.
    bool callsNeedLogin() const override { return true; }
    void preProcess(const PacketPtr& packet) override;
    /// Subscribes a session to its reports once both steps of its login have succeeded.
    void preAnswer(const PacketPtr& packet) override;
    /// A trade push is delivered twice: as an order report, then as a trade report.
    void handlePushMsg(const BaseMsgPtr& message) override;
    /// A new link carries no subscription, so a subscribed session is subscribed again on it.
    void handleReconnect(const SessionPtr& session) override;
    void handleResp(const PacketPtr& packet) override;

private:
    /// Not yet filled.
    PacketPtr createSubscription(const SessionPtr& session, std::int64_t seq, const net::NetConnectionPtr& connection,
                                 HostAnswer hostAnswer);
    void turnRefusalIntoPush(const Packet& packet);
    void sendMsg(const bson::BSONObj& message, const SessionPtr& session, const std::string& name);

    const boost::posix_time::time_duration reconnectDelay;
    std::string opStation;
};

} // namespace broker::ufx
