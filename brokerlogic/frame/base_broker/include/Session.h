#pragma once

#include <atomic>
#include <boost/enable_shared_from_this.hpp>

#include "net/NetConnection.h"

namespace broker {

class ClientManager;
struct Packet;

using PacketPtr = boost::shared_ptr<Packet>;

/// What a counter layer shares between the sessions of one user name. Shared by those sessions, on any thread.
class AccountData {
public:
    virtual ~AccountData() = default;
};

/// One host connection that has sent a login. Owned by the session manager and by the packets of its requests.
/// The setters are for the login's thread, before the session is registered; `markAuthenticated` is the broker's
/// service's, as it answers the login with success. Any thread may read. `preRequest` runs on the thread that converts
/// the packet (the request's own, or the broker's service for a group's later packets), `postResponse` on the broker's
/// service, which sends every answer, and `destroy` where the session is removed.
class Session : public boost::enable_shared_from_this<Session> {
public:
    explicit Session(int id);
    virtual ~Session();

    /// No session here overrides it, so sessions of one user share nothing.
    virtual boost::shared_ptr<AccountData> createAccountData() { return {}; }
    /// Takes what it needs from the login's parameters.
    virtual void init(const bson::BSONObj& /*params*/) {}
    /// Stops the session's own agent client, if it has one.
    virtual void destroy();
    virtual void preRequest(const PacketPtr& /*packet*/) {}
    /// Sees each successful answer that is not secondary.
    virtual void postResponse(const PacketPtr& /*packet*/) {}

    int getId() const { return id_; }
    void setId(int id) { id_ = id; }
    /// The name that the login claimed, which is also the session's account.
    const std::string& getUserName() const { return userName_; }
    const net::NetConnectionPtr& getConnection() const { return connection_; }
    void setConnection(const net::NetConnectionPtr& connection) { connection_ = connection; }
    const boost::shared_ptr<ClientManager>& getClientManager() const { return clientManager_; }
    void setClientManager(const boost::shared_ptr<ClientManager>& manager) { clientManager_ = manager; }
    boost::shared_ptr<AccountData> getAccountData() const { return accountData_; }
    void setAccountData(const boost::shared_ptr<AccountData>& data) {
        accountData_ = data ? data : createAccountData();
    }

    /// Whether the login was answered with success. Until then the user name is only a claim.
    bool isAuthenticated() const { return authenticated_; }
    void markAuthenticated() { authenticated_ = true; }

protected:
    void setUserName(std::string name) { userName_ = std::move(name); }

private:
    std::string userName_;
    boost::shared_ptr<ClientManager> clientManager_;
    int id_;
    net::NetConnectionPtr connection_;
    boost::shared_ptr<AccountData> accountData_;
    std::atomic<bool> authenticated_{false};
};

using SessionPtr = boost::shared_ptr<Session>;

} // namespace broker
