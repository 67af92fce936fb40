#pragma once

#include <shared_mutex>

#include "FinalBroker.h"
#include "UfxBroker.h"
#include "net/NetManager.h"
#include "net/RPCServer.h"
#include "support/Documents.h"
#include "support/TempDir.h"
#include "utils/ServiceThread.h"

namespace test {

/// Serves a broker that can be deleted while its connections stay open. Owned by the test; any thread may call it.
class StressHost {
public:
    explicit StressHost(const std::string& agentAddress) {
        const TempDir dir;
        config_ = boost::make_shared<utils::Configuration>(
            dir.write("host.ini", "[connection]\nserver_addr=" + agentAddress + "\n"));
        const auto manager = boost::make_shared<net::NetManager>(netThread_.service());
        module_->ioService = brokerThread_.service();
        module_->setNetManager(manager);
        module_->init(config_);
        server_.emplace(
            manager, net::RPCServer::Settings{"127.0.0.1:0", "", ""},
            [this](const auto& link, const net::Frame& call) {
                withModule([&] { module_->doRequest(call.func, call.body, call.seq, link); });
            },
            [this](const auto& link) { withModule([&] { module_->doLogout({}, 0, link); }); });
    }

    const std::string& address() const { return server_->address(); }

    void announceAndReload() {
        withModule([&] {
            module_->onMarketStatus(doc("{'status': 1}"));
            module_->reloadConfig(config_);
        });
    }

    void deleteBroker() {
        const std::lock_guard lock(mutex_);
        module_.reset();
    }

private:
    template <class Action>
    void withModule(Action action) {
        const std::shared_lock lock(mutex_);
        if (module_)
            action();
    }

    boost::shared_ptr<utils::Configuration> config_;
    utils::thread::ServiceThread brokerThread_;
    std::shared_mutex mutex_;
    std::unique_ptr<broker::IBrokerModule> module_ = std::make_unique<broker::FinalBroker<broker::ufx::UfxBroker>>();
    utils::thread::ServiceThread netThread_;
    std::optional<net::RPCServer> server_;
};

} // namespace test
