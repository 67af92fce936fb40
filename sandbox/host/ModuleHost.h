#pragma once

#include <atomic>
#include <map>
#include <optional>

#include "Caller.h"
#include "IBrokerModule.h"
#include "LoginThreads.h"
#include "net/RPCEngine.h"
#include "net/RPCServer.h"
#include "utils/ServiceThread.h"

namespace sandbox {

/// Serves a module to the connections of one port. Owned and called by the main thread; the map of connections
/// belongs to the network thread.
class ModuleHost {
public:
    ModuleHost(std::unique_ptr<broker::IBrokerModule> module, const boost::shared_ptr<utils::Configuration>& config,
               const std::string& address);
    ~ModuleHost();

    const std::string& address() const { return server_->address(); }
    broker::IBrokerModule& module() const { return *module_; }

private:
    /// Waits for `step`, and throws what it throws.
    void onNetThread(const std::function<void()>& step);
    void listen(const boost::shared_ptr<net::NetManager>& manager, const std::string& address);
    Caller& callerOf(const net::NetConnectionPtr& connection);
    /// On any thread.
    void hand(const net::Frame& call, const net::NetConnectionPtr& caller);

    net::RPCEngine engine_;
    std::unique_ptr<broker::IBrokerModule> module_;
    std::map<net::NetConnectionPtr, boost::shared_ptr<Caller>> callers_; ///< by their links
    std::atomic<bool> serving_ = false;
    utils::thread::ServiceThread brokerThread_;
    utils::thread::ServiceThread netThread_;
    LoginThreads loginThreads_;
    std::optional<net::RPCServer> server_;
};

} // namespace sandbox
