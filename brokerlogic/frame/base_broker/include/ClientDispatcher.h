#pragma once

#include <boost/weak_ptr.hpp>

#include "BasePacket.h"

namespace broker {

class BaseBroker;
class BaseClient;

/// Decides where a broker's client managers live, and finds the one for a packet. Owned by the broker; after `init`
/// any thread may call it while the broker exists.
class ClientDispatcher {
public:
    explicit ClientDispatcher(BaseBroker* broker) : broker(broker) {}
    virtual ~ClientDispatcher() = default;

    virtual boost::shared_ptr<BaseClient> getClient(const PacketPtr& packet) = 0;
    virtual void init() {}
    /// Sees each new session before it is registered.
    virtual void onLogin(const SessionPtr& /*session*/) {}

protected:
    BaseBroker* const broker;
};

/// One manager for the whole broker. Kept for the generic frame; this module's broker does not use it.
class ClientDispatcherA : public ClientDispatcher {
public:
    using ClientDispatcher::ClientDispatcher;

    boost::shared_ptr<BaseClient> getClient(const PacketPtr& packet) override;
    void init() override;

private:
    boost::shared_ptr<ClientManager> manager;
};

/// A manager for each session.
class ClientDispatcherB : public ClientDispatcher {
public:
    using ClientDispatcher::ClientDispatcher;

    boost::shared_ptr<BaseClient> getClient(const PacketPtr& packet) override;
    /// Waits for the first connection attempt of the session's client.
    void onLogin(const SessionPtr& session) override;

    /// Takes a push that arrived on a session's own client to the broker, on that client's service: for that session
    /// alone when it carries the session's account, else to be delivered by account.
    void recvPushMsg(const BaseMsgPtr& message, const boost::weak_ptr<Session>& receiver) const;
};

} // namespace broker
