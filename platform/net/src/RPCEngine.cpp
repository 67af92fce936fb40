#include "net/RPCEngine.h"

namespace net {

void RPCEngine::registTopologyAgentClient(const boost::shared_ptr<RPCClient>& client) {
    const std::lock_guard lock(mutex_);
    clients_.emplace_back(client);
}

} // namespace net
