#pragma once

#include <boost/asio/io_service.hpp>
#include <mutex>
#include <set>

#include "net/NetConnection.h"

namespace net {

/// Keeps a server's open connections and the one-threaded service they run on. Shared by the server and the module;
/// any thread may call it.
class NetManager {
public:
    explicit NetManager(boost::shared_ptr<boost::asio::io_service> service) : service_(std::move(service)) {}

    const boost::shared_ptr<boost::asio::io_service>& getIoService() const { return service_; }

    void addConnection(const NetConnectionPtr& connection);
    /// Closes the connection after what was already sent on it.
    void removeConnection(NetConnectionPtr connection);
    /// Ends every connection at once.
    void abortConnections();

private:
    boost::shared_ptr<boost::asio::io_service> service_;
    std::mutex mutex_;
    std::set<NetConnectionPtr> connections_;
};

} // namespace net
