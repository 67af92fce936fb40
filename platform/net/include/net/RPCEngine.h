#pragma once

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <mutex>
#include <vector>

namespace net {

class RPCClient;

/// The host's register of the links to agents; it keeps none of them alive. Owned by the host; any thread may call it.
class RPCEngine {
public:
    void registTopologyAgentClient(const boost::shared_ptr<RPCClient>& client);

private:
    std::mutex mutex_;
    std::vector<boost::weak_ptr<RPCClient>> clients_;
};

} // namespace net
