#include "net/NetManager.h"

namespace net {

void NetManager::addConnection(const NetConnectionPtr& connection) {
    const std::lock_guard lock(mutex_);
    connections_.insert(connection);
}

void NetManager::removeConnection(NetConnectionPtr connection) {
    connection->close();
    const std::lock_guard lock(mutex_);
    connections_.erase(connection);
}

void NetManager::abortConnections() {
    const std::lock_guard lock(mutex_);
    for (const auto& connection : connections_)
        connection->abort();
    connections_.clear();
}

} // namespace net
