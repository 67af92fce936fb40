#include "net/NetManager.h"

#include <algorithm>

namespace net {

void NetManager::addConnection(const NetConnectionPtr& connection) {
    const std::lock_guard lock(mutex_);
    connections_.insert(connection);
}

void NetManager::removeConnection(NetConnectionPtr connection) {
    connection->close();
    const std::lock_guard lock(mutex_);
    connections_.erase(connection);
    // Pruned only as the list would grow, so that many closing at once cost little each.
    if (closing_.size() == closing_.capacity())
        closing_.erase(
            std::remove_if(closing_.begin(), closing_.end(), [](const auto& gone) { return gone.expired(); }),
            closing_.end());
    closing_.push_back(connection);
}

void NetManager::abortConnections() {
    const std::lock_guard lock(mutex_);
    for (const auto& connection : connections_)
        connection->abort();
    for (const auto& closing : closing_)
        if (const NetConnectionPtr connection = closing.lock())
            connection->abort();
    connections_.clear();
    closing_.clear();
}

} // namespace net
