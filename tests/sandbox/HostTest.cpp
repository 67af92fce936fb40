#include <csignal>
#include <iostream>

#include "support/Documents.h"
#include "support/Peer.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace test {
namespace {

using testing::HasSubstr;

/// The host with the real module, between clients and an agent that the test plays.
class Host : public testing::Test {
protected:
    TempDir dir;
    Port agentPort;
    std::optional<Process> host;

    std::string configure(const std::string& settings) {
        return dir.write("host.ini", "[connection]\nserver_addr=" + agentPort.address() + "\n" + settings);
    }

    void start(const std::string& settings = "") {
        agentPort.listen();
        // The plain C locale is the one in which a log is most likely to lose its Chinese.
        host.emplace(std::vector<std::string>{"/usr/bin/env", "LC_ALL=C", HOST_FILE, "--module", MODULE_FILE,
                                              "--config", configure(settings), "--listen", "127.0.0.1:0"});
        host->listeningAddress();
    }

    void TearDown() override {
        EXPECT_EQ(host->stop(), 0);
        if (HasFailure())
            while (const auto line = host->errorLine())
                std::cerr << *line << "\n";
    }

    Peer beginLogin() {
        Peer client = Peer::connect(host->listeningAddress());
        client.send(net::Frame::call(1, "login", doc("{'userName': 'u1', 'password': 'p', 'addresses': ['a']}")));
        return client;
    }

    /// Plays a login that the counter accepts, and its subscription.
    void logIn() {
        client = beginLogin();
        agent = agentPort.accept();
        const auto accepted = doc(
            "{'error_no': 0, 'records': [{'client_id': 'c1', 'user_token': 't', 'branch_no': 88, 'fund_account': 'f1', "
            "'client_name': 'n'}]}");
        for (const int funcNo : {331100, 338332, 620001}) {
            const net::Frame call = agent.receive();
            EXPECT_EQ(call.body.getField("func_no").asInt32(), funcNo);
            agent.send(net::Frame::answer(call.seq, accepted));
        }
        EXPECT_THAT(client.receive().body, Has("{'success': true}"));
        EXPECT_THAT(client.receive().body, Has("{'success': true}"));
    }

    Peer client;
    Peer agent;
};

TEST_F(Host, BroadcastsMarketStatus) {
    start();
    logIn();
    host->type("not JSON");
    host->type(R"({"status": "开盘"})");
    host->endInput();
    const net::Frame status = client.receive();
    EXPECT_EQ(status.func, "pushMarketStatus");
    EXPECT_THAT(status.body, Is("{'status': '开盘'}"));
    EXPECT_THAT(host->awaitError("market status changed"), HasSubstr("开盘"));
}

TEST_F(Host, LogsOutAConnectionThatVanishes) {
    start();
    logIn();
    client.close();
    EXPECT_TRUE(agent.ends());
}

TEST_F(Host, ReadsItsFileAgainOnHangup) {
    start("[common]\nis_log_detail=1\n");
    const std::string before = host->awaitError("log detail");
    configure("[common]\nis_log_detail=0\n");
    kill(host->pid(), SIGHUP);
    EXPECT_THAT(before, HasSubstr("detail: on"));
    EXPECT_THAT(host->awaitError("log detail"), HasSubstr("detail: off"));
}

TEST_F(Host, OutlivesABrokenFileOnHangup) {
    start("[common]\nis_log_detail=1\n");
    host->awaitError("log detail");
    configure("[broken\n");
    kill(host->pid(), SIGHUP);
    EXPECT_THAT(host->awaitError("broker-host: "), HasSubstr("host.ini"));

    configure("[common]\nis_log_detail=0\n");
    kill(host->pid(), SIGHUP);
    EXPECT_THAT(host->awaitError("log detail"), HasSubstr("detail: off"));
}

TEST_F(Host, LetsAWaitingLoginHoldUpOnlyItsOwnConnection) {
    start("is_use_ssl=1\nconn_timeout_interval=600\n");
    const Peer waiting = beginLogin();
    waiting.send(net::Frame::call(2, "queryAccount", {}));
    Peer silentAgent = agentPort.accept();

    const Peer other = Peer::connect(host->listeningAddress());
    other.send(net::Frame::call(1, "queryAccount", {}));
    EXPECT_THAT(other.receive().body, Has("{'ErrorID': 1004}"));

    silentAgent.close();
    // Had the query overtaken the login, it would have found no session.
    for (int answers = 0; answers < 2; ++answers)
        EXPECT_THAT(waiting.receive().body, testing::Not(Has("{'ErrorID': 1004}")));
}

TEST_F(Host, ClosesOnlyTheConnectionOfABadFrameAndSaysWhy) {
    start();
    const Peer other = Peer::connect(host->listeningAddress());
    const Peer offender = Peer::connect(host->listeningAddress());
    offender.sendBytes(std::string("\xFF\xFF\xFF\x7F", 4));
    EXPECT_TRUE(offender.ends());
    EXPECT_THAT(host->awaitError("closing connection [127.0.0.1:"), HasSubstr("2147483647 bytes"));

    other.send(net::Frame::call(1, "queryAccount", {}));
    EXPECT_THAT(other.receive().body, Has("{'ErrorID': 1004}"));
}

TEST_F(Host, GivesEveryWaitingLoginAThreadOfItsOwn) {
    start("is_use_ssl=1\nconn_timeout_interval=600\n");
    std::vector<Peer> clients, silentAgents;
    // More than any fixed set of threads that a host would keep idle.
    for (int login = 0; login < 40; ++login) {
        clients.push_back(beginLogin());
        silentAgents.push_back(agentPort.accept());
    }
}

TEST_F(Host, StopsWhileALoginWaits) {
    start("is_use_ssl=1\nconn_timeout_interval=600\n");
    const Peer waiting = beginLogin();
    const Peer silentAgent = agentPort.accept();
    EXPECT_EQ(host->stop(), 0);
}

} // namespace
} // namespace test
