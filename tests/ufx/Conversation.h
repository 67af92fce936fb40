#pragma once

#include <dlfcn.h>

#include "IBrokerModule.h"
#include "net/NetManager.h"
#include "net/RPCServer.h"
#include "support/Documents.h"
#include "support/LogCapture.h"
#include "support/Peer.h"
#include "support/RunOn.h"
#include "support/TempDir.h"
#include "utils/ServiceThread.h"

namespace test {

/// The customer record of a login's first step.
inline const std::string CUSTOMER =
    "{'client_id': 'c1', 'user_token': 'hush-token', 'branch_no': 88, 'fund_account': 'f1', 'client_name': '张三'}";

/// The loaded module between a client and an agent, both played by the test's thread.
/// An `ExchangeID` as a cancel or a trade query gives it, and the exchange type that the counter gets for it.
inline const std::pair<const char*, const char*> EXCHANGE_NAMES[] = {
    {"'SHFE'", "F3"},
    {"'CZCE'", "F1"},
    {"'DCE'", "F2"},
    {"'CFFEX'", "F4"},
    // A host that sends the counter's code already, or an exchange that the map lacks, is taken at its word.
    {"'F2'", "F2"},
    {"'INE'", "INE"},
    {"''", ""},
    {"null", ""},
};

class Conversation : public testing::Test {
public:
    LogCapture log;
    Port agentPort;
    utils::thread::ServiceThread brokerThread;
    utils::thread::ServiceThread netThread;
    std::unique_ptr<broker::IBrokerModule> module;
    std::optional<net::RPCServer> server;
    Peer client;
    Peer agent;
    std::int64_t seq = 0;

    /// The module as the host loads it.
    virtual broker::IBrokerModule* createModule() {
        void* library = dlopen(MODULE_FILE, RTLD_NOW);
        if (!library)
            throw std::runtime_error(dlerror());
        return reinterpret_cast<broker::BrokerFactory*>(dlsym(library, broker::BROKER_FACTORY_NAME))();
    }

    void SetUp() override {
        module.reset(createModule());
        const auto manager = boost::make_shared<net::NetManager>(netThread.service());
        module->ioService = brokerThread.service();
        module->setNetManager(manager);
        const TempDir dir;
        module->init(boost::make_shared<utils::Configuration>(dir.write(
            "host.ini", "[connection]\nserver_addr=" + agentPort.address() +
                            "\n[common]\nip_mac_format=IPx%,%MAC:\n[localconfig]\nlocal_config_opstation=desk\n")));
        server.emplace(
            manager, net::RPCServer::Settings{"127.0.0.1:0", "", ""},
            [this](const auto& link, const net::Frame& call) {
                if (module)
                    module->doRequest(call.func, call.body, call.seq, link);
            },
            [](const auto&) {});
        agentPort.listen();
        client = Peer::connect(server->address());
    }

    void TearDown() override {
        client.close();
        server.reset();
        // The module goes while the network thread still runs, so that nothing it sends as it goes is left queued on
        // a finished service, where that service and the connection would keep each other.
        runOn(*netThread.service(), [this] { module.reset(); });
        netThread.finish();
        EXPECT_THAT(log.lines("hush"), testing::IsEmpty()) << "a secret is in the log";
    }

    void ask(const std::string& func, const std::string& params = "") {
        client.send(net::Frame::call(++seq, func, doc("{" + params + "}")));
    }

    /// The agent's next call has this function number and at least these parameter values.
    net::Frame agentSees(int funcNo, const std::string& values = "") {
        net::Frame call = agent.receive();
        EXPECT_THAT(call.body, Has("{'func_no': " + std::to_string(funcNo) + "}"));
        bson::BSONObjBuilder flat;
        for (const auto& param : call.body.getField("param").elements())
            flat.append(textAt(param.asObject(), "name"), textAt(param.asObject(), "value"));
        EXPECT_THAT(flat.obj(), Has("{" + values + "}"));
        return call;
    }

    void reply(const net::Frame& call, const std::string& records = "") {
        agent.send(net::Frame::answer(call.seq, inGbk(doc("{'error_no': 0, 'records': [" + records + "]}"))));
    }

    void refuse(const net::Frame& call, const std::string& text) {
        agent.send(net::Frame::answer(call.seq, inGbk(doc("{'error_no': 20, 'error_info': '" + text + "'}"))));
    }

    void push(int funcNo, const std::string& records) {
        agent.send(net::Frame::notification("pushData", doc("{'func_id': " + std::to_string(funcNo) +
                                                            ", 'account': 'u1', 'records': [" + records + "]}")));
    }

    bson::BSONObj answer() {
        const net::Frame frame = client.receive();
        EXPECT_EQ(frame.seq, seq);
        return frame.body;
    }

    bson::BSONObj report() {
        const net::Frame frame = client.receive();
        EXPECT_EQ(frame.func, "pushRaw");
        return frame.body.getObject("param");
    }

    /// Sends a login, and returns the calls of its two steps, which are left to the test to answer.
    std::pair<net::Frame, net::Frame> loginCalls() {
        ask("login", "'userName': 'u1', 'password': 'hush', 'addresses': ['a']");
        agent = agentPort.accept();
        auto first =
            agentSees(331100, "'account_content': 'u1', 'password': 'hush', 'input_content': '1', 'branch_no': '0'");
        auto second = agentSees(338332, "'fund_account': 'u1', 'client_id': '', 'op_station': 'desk'");
        return {std::move(first), std::move(second)};
    }

    /// Plays a login's first step, and returns the call of its second.
    net::Frame beginLogin() {
        auto [first, second] = loginCalls();
        reply(first, CUSTOMER);
        return std::move(second);
    }

    /// Whether the agent's link ends, as the module goes, before the agent sees another call.
    bool agentSeesNoMore() {
        runOn(*netThread.service(), [this] { module.reset(); });
        return agent.ends();
    }

    void logIn() {
        reply(beginLogin());
        reply(agentSees(620001));
        answer();
        answer();
    }
};

} // namespace test
