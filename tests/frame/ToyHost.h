#pragma once

#include "ToyBroker.h"
#include "net/NetManager.h"
#include "net/RPCServer.h"
#include "support/Documents.h"
#include "support/LogCapture.h"
#include "support/Peer.h"
#include "support/RunOn.h"
#include "support/TempDir.h"
#include "utils/ServiceThread.h"

namespace test {

inline boost::shared_ptr<utils::Configuration> configuration(const std::string& text) {
    const TempDir dir;
    return boost::make_shared<utils::Configuration>(dir.write("c.ini", text));
}

/// Hosts the toy broker; the test's thread plays its users and its agent.
class ToyHost : public testing::Test {
protected:
    struct User {
        Peer client;
        Peer agent;

        void ask(const std::string& func, const std::string& params = "") const {
            client.send(net::Frame::call(1, func, doc("{" + params + "}")));
        }
        bson::BSONObj next() const { return client.receive().body; }
        net::Frame agentSees(int funcNo, const std::string& more = "") const {
            net::Frame call = agent.receive();
            EXPECT_THAT(call.body, Has("{'func_no': " + std::to_string(funcNo) + more + "}"));
            return call;
        }
        void reply(const net::Frame& call, const std::string& records = "", int code = 0) const {
            agent.send(net::Frame::answer(call.seq, inGbk(doc("{'error_no': " + std::to_string(code) +
                                                              ", 'error_info': '错', 'records': [" + records + "]}"))));
        }
        void push(const std::string& account, const std::string& text) const {
            agent.send(net::Frame::notification("pushData", doc("{'func_id': 6, 'account': '" + account +
                                                                "', 'records': [{'text': '" + text + "'}]}")));
        }
    };

    LogCapture log;
    Port agentPort;
    utils::thread::ServiceThread brokerThread;
    utils::thread::ServiceThread netThread;
    boost::shared_ptr<net::NetManager> manager = boost::make_shared<net::NetManager>(netThread.service());
    std::unique_ptr<broker::IBrokerModule> module;
    std::optional<net::RPCServer> server;

    /// `settings` go on where the agent's address ends, in section "connection".
    void start(bool pooled = false, const std::string& settings = "") {
        module = std::make_unique<broker::FinalBroker<toy::Broker>>(pooled);
        module->ioService = brokerThread.service();
        module->setNetManager(manager);
        module->init(configuration("[connection]\nclient_num = 2\ngateway_address = " + agentPort.address() +
                                   " ; unused:1\n" + settings));
        server.emplace(
            manager, net::RPCServer::Settings{"127.0.0.1:0", "", ""},
            [this](const auto& link, const net::Frame& call) {
                if (module)
                    module->doRequest(call.func, call.body, call.seq, link);
            },
            [](const auto&) {});
    }

    /// As the host does, the module goes while the network thread still runs: what it sends or closes as it goes
    /// would otherwise stay queued on a finished service, and that service and the connection would keep each other.
    void stop() {
        if (!server)
            return;
        server.reset();
        // After the call that is being handed on; a call read later finds no module.
        runOn(*netThread.service(), [this] { module.reset(); });
        netThread.finish();
    }

    void TearDown() override { stop(); }

    User beginLogin(const std::string& name) {
        User user{Peer::connect(server->address()), Peer()};
        user.ask("login", "'userName': '" + name + "'");
        return user;
    }

    User logIn(const std::string& name, int code = 0) {
        agentPort.listen();
        if (!module)
            start();
        User user = beginLogin(name);
        user.agent = agentPort.accept();
        user.reply(user.agentSees(toy::LOGIN), "", code);
        user.next();
        return user;
    }
};

} // namespace test
