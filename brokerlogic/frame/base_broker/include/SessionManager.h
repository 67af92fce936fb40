#pragma once

#include <map>
#include <mutex>
#include <vector>

#include "Session.h"

namespace broker {

/// The session of each host connection. Owned by the broker; any thread may call it.
/// It calls neither a session nor the RPC library while it holds its lock.
class SessionManager {
public:
    /// A session that the connection had before is destroyed.
    void add(const net::NetConnectionPtr& connection, const SessionPtr& session);
    /// Throws the error pair ERR_SESSION_NOT_FOUND.
    SessionPtr find(const net::NetConnectionPtr& connection) const;
    /// Destroys the connection's session, if it has one.
    void remove(const net::NetConnectionPtr& connection);
    void removeAll();
    /// Whether the session is still the one of its connection.
    bool holds(const SessionPtr& session) const;

    boost::shared_ptr<AccountData> findAccountData(const std::string& userName) const;
    /// The sessions as they stand now.
    std::vector<SessionPtr> sessions() const;
    void broadcast(const std::string& method, const bson::BSONObj& body) const;

private:
    std::size_t size() const;
    /// The connections that have a session now.
    std::vector<net::NetConnectionPtr> connections() const;

    mutable std::mutex mutex_;
    std::map<net::NetConnectionPtr, SessionPtr> sessions_;
};

} // namespace broker
