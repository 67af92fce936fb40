#include "net/RPCEngine.h"

#include <algorithm>

namespace net {

void RPCEngine::registTopologyAgentClient(const boost::shared_ptr<RPCClient>& client) {
    const std::lock_guard lock(mutex_);
    clients_.emplace_back(client);
}

std::size_t RPCEngine::agentClientCount() const {
    const std::lock_guard lock(mutex_);
    return std::count_if(clients_.begin(), clients_.end(), [](const auto& client) { return !client.expired(); });
}

} // namespace net
