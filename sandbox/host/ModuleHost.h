#pragma once

#include <deque>
#include <map>
#include <optional>

#include "IBrokerModule.h"
#include "LoginThreads.h"
#include "net/RPCEngine.h"
#include "net/RPCServer.h"
#include "utils/ServiceThread.h"

namespace sandbox {

/// Serves a module to the connections of one port. Owned and called by the main thread; the connections' state
/// belongs to the network thread, which also makes every call into the module but a login, as that may wait.
class ModuleHost {
public:
    ModuleHost(std::unique_ptr<broker::IBrokerModule> module, const boost::shared_ptr<utils::Configuration>& config,
               const std::string& address);
    ~ModuleHost();

    const std::string& address() const { return server_->address(); }
    broker::IBrokerModule& module() const { return *module_; }

private:
    struct Caller {
        std::deque<net::Frame> waiting;
        bool loggingIn = false;
        bool loggedIn = false;
        bool ended = false;
    };

    /// Waits for `step`, and throws what it throws.
    void onNetThread(const std::function<void()>& step);
    void listen(const boost::shared_ptr<net::NetManager>& manager, const std::string& address);
    void advance(const net::NetConnectionPtr& connection);
    void logIn(const net::NetConnectionPtr& connection, net::Frame call);

    net::RPCEngine engine_;
    std::unique_ptr<broker::IBrokerModule> module_;
    std::map<net::NetConnectionPtr, Caller> callers_;
    bool serving_ = false;
    utils::thread::ServiceThread brokerThread_;
    utils::thread::ServiceThread netThread_;
    LoginThreads loginThreads_;
    std::optional<net::RPCServer> server_;
};

} // namespace sandbox
