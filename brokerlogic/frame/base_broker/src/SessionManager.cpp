#include "SessionManager.h"

#include "Common/Errors.h"
#include "Common/Log.h"
#include "net/RPCServer.h"

namespace broker {

void SessionManager::add(const net::NetConnectionPtr& connection, const SessionPtr& session) {
    BROKER_LOG(Info, ">>> add session [%d-%s] from connection [%d], size: %d", session->getId(), session->getUserName(),
               reinterpret_cast<std::intptr_t>(connection.get()), size());
    SessionPtr replaced;
    {
        const std::lock_guard lock(mutex_);
        replaced = std::exchange(sessions_[connection], session);
    }
    if (replaced)
        replaced->destroy();
}

SessionPtr SessionManager::find(const net::NetConnectionPtr& connection) const {
    const std::lock_guard lock(mutex_);
    const auto found = sessions_.find(connection);
    if (found == sessions_.end())
        throw sessionNotFound();
    return found->second;
}

void SessionManager::remove(const net::NetConnectionPtr& connection) {
    std::unique_lock lock(mutex_);
    auto entry = sessions_.extract(connection);
    lock.unlock();
    if (!entry)
        return;
    BROKER_LOG(Info, ">>> remove session [%d-%s]", entry.mapped()->getId(), entry.mapped()->getUserName());
    entry.mapped()->destroy();
    entry.mapped().reset();
    BROKER_LOG(Info, ">>> current session size: %d", size());
}

void SessionManager::removeAll() {
    for (const net::NetConnectionPtr& connection : connections())
        remove(connection);
}

bool SessionManager::holds(const SessionPtr& session) const {
    const net::NetConnectionPtr& connection = session->getConnection();
    const std::lock_guard lock(mutex_);
    const auto found = sessions_.find(connection);
    return found != sessions_.end() && found->second == session;
}

boost::shared_ptr<AccountData> SessionManager::findAccountData(const std::string& userName) const {
    for (const SessionPtr& session : sessions())
        if (session->getUserName() == userName)
            return session->getAccountData();
    return {};
}

std::vector<SessionPtr> SessionManager::sessions() const {
    std::vector<SessionPtr> all;
    const std::lock_guard lock(mutex_);
    all.reserve(sessions_.size());
    for (const auto& entry : sessions_)
        all.push_back(entry.second);
    return all;
}

std::vector<net::NetConnectionPtr> SessionManager::connections() const {
    std::vector<net::NetConnectionPtr> all;
    const std::lock_guard lock(mutex_);
    all.reserve(sessions_.size());
    for (const auto& entry : sessions_)
        all.push_back(entry.first);
    return all;
}

void SessionManager::broadcast(const std::string& method, const bson::BSONObj& body) const {
    for (const net::NetConnectionPtr& connection : connections())
        net::RPCServer::sendNotification(body, method, connection, 0);
}

std::size_t SessionManager::size() const {
    const std::lock_guard lock(mutex_);
    return sessions_.size();
}

} // namespace broker
