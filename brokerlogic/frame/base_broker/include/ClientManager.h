#pragma once

#include "Session.h"

namespace utils {
class base_client;
class client_pool;
} // namespace utils

namespace broker {

class BaseBroker;
class BaseClient;

/// Makes, wires and keeps agent clients, and says which one carries a packet. One thread sets it up while the broker
/// exists; after that any thread may call it.
class ClientManager {
public:
    explicit ClientManager(BaseBroker* broker) : broker(broker) {}
    virtual ~ClientManager() = default;

    virtual boost::shared_ptr<BaseClient> getClient(const PacketPtr& packet) = 0;
    virtual void initSession(const SessionPtr& /*session*/, const std::string& /*name*/) {}
    virtual void init() {}
    virtual void destroy() {}

protected:
    /// A configured client whose answers go to the broker, not yet started.
    boost::shared_ptr<BaseClient> createWiredClient(const std::string& name) const;

    BaseBroker* const broker;
};

/// One pool of clients for all sessions. Owned by the dispatcher. Kept for the generic frame; this module's broker does
/// not use it, and nothing calls its `destroy`.
class ClientManagerA : public ClientManager {
public:
    using ClientManager::ClientManager;

    /// Throws std::logic_error when no client of the pool is connected.
    boost::shared_ptr<BaseClient> getClient(const PacketPtr& packet) override;
    void init() override;
    void destroy() override;

private:
    boost::shared_ptr<utils::base_client> createClient(const std::string& name) const;

    boost::shared_ptr<utils::client_pool> pool;
};

/// The client of one session, which owns it.
class ClientManagerB : public ClientManager {
public:
    using ClientManager::ClientManager;
    ~ClientManagerB() override;

    /// The session's client, connected or not.
    boost::shared_ptr<BaseClient> getClient(const PacketPtr& /*packet*/) override { return client; }
    /// Returns when the client's first connection attempt has ended.
    void initSession(const SessionPtr& session, const std::string& name) override;
    void destroy() override;

protected:
    virtual boost::shared_ptr<BaseClient> createClient(const std::string& name, const SessionPtr& session);

private:
    boost::shared_ptr<BaseClient> client;
};

} // namespace broker
