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
        [this](const auto& connection, const net::Frame& call) { callerOf(connection).take(call); },
        [this](const auto& connection) {
            if (const auto found = callers_.find(connection); found != callers_.end()) {
                found->second->end();
                callers_.erase(found);
            }
        });
}

Caller& ModuleHost::callerOf(const net::NetConnectionPtr& connection) {
    auto& caller = callers_[connection];
    if (!caller)
        caller = boost::make_shared<Caller>(
            connection, [this](const net::Frame& call, const auto& from) { hand(call, from); },
            Caller::Threads{[this](std::function<void()> work) { loginThreads_.post(std::move(work)); },
                            [this](std::function<void()> work) { boost::asio::post(*brokerThread_.service(), work); },
                            [this](std::function<void()> work) { boost::asio::post(*netThread_.service(), work); }});
    return *caller;
}

ModuleHost::~ModuleHost() {
    onNetThread([this] { serving_ = false; });
    net::cancelBlockingCalls();
    loginThreads_.stop();
    module_.reset();
    server_.reset();
    netThread_.finish();
}

void ModuleHost::hand(const net::Frame& call, const net::NetConnectionPtr& caller) {
    if (!serving_)
        return;
    if (call.func == LOGOUT_FUNC)
        module_->doLogout(call.body, call.seq, caller);
    else
        module_->doRequest(call.func, call.body, call.seq, caller);
}

} // namespace sandbox
