#include "ModuleHost.h"

#include <boost/asio/packaged_task.hpp>
#include <boost/asio/post.hpp>
#include <future>

#include "net/BlockingCalls.h"
#include "net/NetManager.h"

namespace sandbox {

ModuleHost::ModuleHost(std::unique_ptr<broker::IBrokerModule> module,
                       const boost::shared_ptr<utils::Configuration>& config, const std::string& address)
    : module_(std::move(module)) {
    const auto manager = boost::make_shared<net::NetManager>(netThread_.service());
    module_->ioService = brokerThread_.service();
    module_->setNetManager(manager);
    module_->setRPCEngine(&engine_);
    // The port comes first, so that its refusal is not buried in the module's log. No call is read meanwhile.
    onNetThread([&] {
        listen(manager, address);
        if (!module_->init(config))
            throw std::runtime_error("the module did not start");
        serving_ = true;
    });
}

void ModuleHost::onNetThread(const std::function<void()>& step) {
    std::packaged_task<void()> task(step);
    boost::asio::post(*netThread_.service(), std::move(task)).get();
}

void ModuleHost::listen(const boost::shared_ptr<net::NetManager>& manager, const std::string& address) {
    server_.emplace(
        manager, net::RPCServer::Settings{address, "", ""},
        [this](const auto& connection, const net::Frame& call) {
            callers_[connection].waiting.push_back(call);
            advance(connection);
        },
        [this](const auto& connection) {
            callers_[connection].ended = true;
            advance(connection);
        });
}

ModuleHost::~ModuleHost() {
    onNetThread([this] { serving_ = false; });
    net::cancelBlockingCalls();
    loginThreads_.stop();
    module_.reset();
    server_.reset();
    netThread_.finish();
}

void ModuleHost::advance(const net::NetConnectionPtr& connection) {
    Caller& caller = callers_[connection];
    while (serving_ && !caller.loggingIn && !caller.waiting.empty()) {
        const net::Frame call = std::move(caller.waiting.front());
        caller.waiting.pop_front();
        if (call.func == "login") {
            caller.loggingIn = caller.loggedIn = true;
            logIn(connection, call);
        } else if (call.func == "logout") {
            caller.loggedIn = false;
            module_->doLogout(call.body, call.seq, connection);
        } else {
            module_->doRequest(call.func, call.body, call.seq, connection);
        }
    }
    if (!serving_ || caller.loggingIn || !caller.ended)
        return;
    if (caller.loggedIn)
        module_->doLogout({}, 0, connection);
    callers_.erase(connection);
}

void ModuleHost::logIn(const net::NetConnectionPtr& connection, net::Frame call) {
    loginThreads_.post([this, connection, call = std::move(call)] {
        module_->doRequest(call.func, call.body, call.seq, connection);
        boost::asio::post(*netThread_.service(), [this, connection] {
            callers_[connection].loggingIn = false;
            advance(connection);
        });
    });
}

} // namespace sandbox
