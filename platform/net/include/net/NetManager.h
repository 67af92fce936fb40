#pragma once

#include <boost/asio/io_service.hpp>
#include <boost/weak_ptr.hpp>
#include <mutex>
#include <set>
#include <vector>

#include "net/NetConnection.h"

namespace net {

/// Keeps a server's open connections and the one-threaded service they run on. Shared by the server and the module;
/// any thread may call it.
class NetManager {
public:
    explicit NetManager(boost::shared_ptr<boost::asio::io_service> service) : service_(std::move(service)) {}

    const boost::shared_ptr<boost::asio::io_service>& getIoService() const { return service_; }

    void addConnection(const NetConnectionPtr& connection);
    /// Closes the connection after what was already sent on it. Until it has gone, `abortConnections` still ends it.
    void removeConnection(NetConnectionPtr connection);
    /// Ends every connection at once, those that are closing too.
    void abortConnections();

private:
    boost::shared_ptr<boost::asio::io_service> service_;
    std::mutex mutex_;
    std::set<NetConnectionPtr> connections_;
    /// A closed connection lingers, kept by its own work, until its peer has closed too or its time is up.
    std::vector<boost::weak_ptr<NetConnection>> closing_;
};

} // namespace net
