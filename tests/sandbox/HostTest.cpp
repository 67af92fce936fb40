/*
 * Runs the host program with the real module and plays both of its neighbours, the clients on one
 * side and the agent on the other. `start()` must run before any login; a login then makes the
 * host connect to the agent's port, where the test answers step by step and so decides how the
 * login goes on. Tear-down stops the host and expects status 0, so each test also covers a clean
 * end.
 */
#include <csignal>
#include <fstream>
#include <future>
#include <iostream>

#include "support/Documents.h"
#include "support/Peer.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace test {
namespace {

using testing::HasSubstr;

/// How many calls of one connection the host takes before their answers.
constexpr std::size_t MAX_UNANSWERED = 256;
constexpr std::chrono::seconds AT_ONCE(1);

constexpr int LOGIN_FUNC = 331100;
constexpr int CLIENT_INFO_FUNC = 338332;
constexpr int SUBSCRIBE_FUNC = 620001;
constexpr int ORDER_FUNC = 338202;
constexpr int ACCOUNT_QUERY_FUNC = 338300;

/// The counter's answer to each step of a login, and to an order.
bson::BSONObj accepted() {
    return doc(
        "{'error_no': 0, 'records': [{'client_id': 'c1', 'user_token': 't', 'branch_no': 88, 'fund_account': 'f1', "
        "'client_name': 'n', 'entrust_no': 7}]}");
}

int funcNo(const net::Frame& call) {
    return call.body.getField("func_no").asInt32();
}

// A wrong number is recorded as a failure, but the call is returned all the same, as `reply()`
// needs its seq.
net::Frame agentSees(const Peer& agent, int expectedFuncNo) {
    net::Frame call = agent.receive();
    EXPECT_EQ(funcNo(call), expectedFuncNo);
    return call;
}

void reply(const Peer& agent, const net::Frame& call, const bson::BSONObj& result = accepted()) {
    agent.send(net::Frame::answer(call.seq, result));
}

// Reads /proc word by word: after the word `VmRSS:` comes the size in kB, so 20480 gives 20971520
// bytes. A process that has gone has no such file, so the loop never runs and the method throws.
long residentBytes(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string key; status >> key;) {
        long kilobytes = 0;
        if (key == "VmRSS:" && status >> kilobytes)
            return kilobytes * 1024;
    }
    throw std::runtime_error("no resident size in /proc");
}

/// The host with the real module, between clients and an agent that the test plays.
class Host : public testing::Test {
protected:
    TempDir dir;
    Port agentPort;
    // Empty until `start()`, which each test must call, as `TearDown()` uses the host without a
    // check.
    std::optional<Process> host;
    std::string afterAgentAddress; ///< what server_addr holds behind the agent's address

    // Writes the same file each time, so a later call changes what the running host reads on its
    // next hangup. `settings` follow `server_addr`, so keys before any header of their own belong
    // to [connection].
    std::string configure(const std::string& settings) {
        return dir.write("host.ini",
                         "[connection]\nserver_addr=" + agentPort.address() + afterAgentAddress + "\n" + settings);
    }

    // `env` replaces itself with the host, so the process id is the host's own, which the signals
    // and the memory reading rely on.
    void start(const std::string& settings = "") {
        agentPort.listen();
        // The plain C locale is the one in which a log is most likely to lose its Chinese.
        host.emplace(std::vector<std::string>{"/usr/bin/env", "LC_ALL=C", HOST_FILE, "--module", MODULE_FILE,
                                              "--config", configure(settings), "--listen", "127.0.0.1:0"});
        host->listeningAddress();
    }

    // The host is stopped before its log is drained, so the loop reaches an end.
    // `StopsWhileALoginWaits` has stopped it once already, and the second `stop()` must give 0
    // again.
    void TearDown() override {
        EXPECT_EQ(host->stop(), 0);
        if (HasFailure())
            while (const auto line = host->errorLine())
                std::cerr << *line << "\n";
    }

    // Returns with the login unanswered. It has seq 1, so further calls on this link start at 2.
    Peer beginLogin() {
        Peer client = Peer::connect(host->listeningAddress());
        client.send(net::Frame::call(1, "login", doc("{'userName': 'u1', 'password': 'p', 'addresses': ['a']}")));
        return client;
    }

    /// Plays a login that the counter accepts, and its subscription.
    void logIn() {
        client = beginLogin();
        agent = agentPort.accept();
        for (const int step : {LOGIN_FUNC, CLIENT_INFO_FUNC, SUBSCRIBE_FUNC})
            reply(agent, agentSees(agent, step));
        // Two frames with the login's seq come back, one for the login itself and one for the
        // subscription. Both are taken here, or a test would meet the second in place of the frame
        // it waits for.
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
    // As the first frame to arrive, the status shows that the line that is not JSON was not
    // broadcast.
    const net::Frame status = client.receive();
    EXPECT_EQ(status.func, "pushMarketStatus");
    EXPECT_THAT(status.body, Is("{'status': '开盘'}"));
    EXPECT_THAT(host->awaitError("market status changed"), HasSubstr("开盘"));
}

TEST_F(Host, LogsInThroughTheFirstAddressWithAnEmptyOneBehindIt) {
    afterAgentAddress = ";";
    start();
    logIn();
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

TEST_F(Host, KeepsItsSettingsOnAHangupWithAWrongValue) {
    start("[common]\nis_log_detail=1\n");
    host->awaitError("log detail");
    // Only is_use_ssl is wrong in this file. Had the host taken is_log_detail and refused the
    // other, a line with "detail: off" would come before the one awaited at the end.
    configure("is_use_ssl=yes\n[common]\nis_log_detail=0\n");
    kill(host->pid(), SIGHUP);
    EXPECT_THAT(host->awaitError("ERROR"),
                HasSubstr(" ERROR setting [connection] is_use_ssl = \"yes\": wanted 0 for off "
                          "or 1 for on; the settings in force stay"));

    configure("[common]\nis_log_detail=1\n");
    kill(host->pid(), SIGHUP);
    // Nothing of the wrong file was taken: the detail was never off.
    EXPECT_THAT(host->awaitError("log detail"), HasSubstr("detail: on"));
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
    // The agent accepts the link but never speaks TLS, so the login hangs in the handshake; 600
    // seconds put the timeout far beyond the test.
    start("is_use_ssl=1\nconn_timeout_interval=600\n");
    const Peer waiting = beginLogin();
    waiting.send(net::Frame::call(2, "queryAccount", {}));
    Peer silentAgent = agentPort.accept();

    const Peer other = Peer::connect(host->listeningAddress());
    other.send(net::Frame::call(1, "queryAccount", {}));
    EXPECT_THAT(other.receive().body, Has("{'ErrorID': 1004}"));

    silentAgent.close();
    EXPECT_THAT(waiting.receive().body, Has("{'ErrorID': 10002}"));
    // The query waited for the login's answer, which closed the connection.
    EXPECT_TRUE(waiting.ends());
}

TEST_F(Host, HoldsTheCallsBehindALoginUntilItIsAnswered) {
    start();
    const auto order =
        doc("{'ExchangeID': 'SHFE', 'InstrumentID': 'rb2705', 'Direction': 48, 'OffsetFlag': 48, 'HedgeFlag': 49, "
            "'Volume': 1, 'OrderPriceType': 50, 'Price': 4512.5, 'OrderRef': '1'}");
    for (const bool loginAccepted : {true, false}) {
        SCOPED_TRACE(loginAccepted ? "accepted" : "refused");
        client = beginLogin();
        client.send(net::Frame::call(2, "order", order));
        agent = agentPort.accept();
        // Both calls arrive before either is answered. The refusal of the second round comes at
        // the client info, after a login step that succeeded.
        const net::Frame login = agentSees(agent, LOGIN_FUNC);
        const net::Frame clientInfo = agentSees(agent, CLIENT_INFO_FUNC);
        reply(agent, login);
        reply(agent, clientInfo, loginAccepted ? accepted() : doc("{'error_no': 20, 'error_info': 'no'}"));

        const net::Frame loginAnswer = client.receive();
        EXPECT_EQ(loginAnswer.seq, 1);
        EXPECT_THAT(loginAnswer.body, Has(loginAccepted ? "{'success': true}" : "{'ErrorID': 20}"));
        if (loginAccepted) {
            reply(agent, agentSees(agent, SUBSCRIBE_FUNC));
            reply(agent, agentSees(agent, ORDER_FUNC));
            EXPECT_EQ(client.receive().seq, 1);
        }
        const net::Frame orderAnswer = client.receive();
        EXPECT_EQ(orderAnswer.seq, 2);
        // Behind a refused login, the order is not logged in, and the agent's link ends with the session.
        EXPECT_THAT(orderAnswer.body, Has(loginAccepted ? "{'success': true}" : "{'ErrorID': 1004}"));
        if (!loginAccepted) {
            EXPECT_TRUE(agent.ends());
        }
    }
}

// Under the thread sanitizer, a login's work that races with another's ends the host with a status other than 0.
TEST_F(Host, LogsInOnSeveralConnectionsAtOnce) {
    start();
    std::vector<Peer> clients(8), agents;
    for (Peer& each : clients)
        each = Peer::connect(host->listeningAddress());
    for (const Peer& each : clients)
        each.send(net::Frame::call(1, "login", doc("{'userName': 'u1', 'password': 'p', 'addresses': ['a']}")));
    for (std::size_t login = 0; login < clients.size(); ++login)
        agents.push_back(agentPort.accept());

    // Takes the step's call from all eight links before answering any, so that the logins go on
    // close together. `agents` need not be in the order of `clients`, as every login gets the same
    // answers.
    for (const int step : {LOGIN_FUNC, CLIENT_INFO_FUNC, SUBSCRIBE_FUNC}) {
        std::vector<net::Frame> calls;
        for (const Peer& each : agents)
            calls.push_back(agentSees(each, step));
        for (std::size_t login = 0; login < agents.size(); ++login)
            reply(agents[login], calls[login]);
    }
    for (const Peer& each : clients) {
        EXPECT_THAT(each.receive().body, Has("{'success': true}"));
        EXPECT_THAT(each.receive().body, Has("{'success': true}"));
    }
}

TEST_F(Host, ReadsNoFurtherCallsOfAConnectionPastItsBoundYetAnswersThemAll) {
    constexpr int CALLS = 4000;
    // A host that read them all would grow by 256 MB.
    const auto padded = bson::BSONObjBuilder().append("padding", std::string(64 << 10, 'x')).obj();
    // The 256 calls that the host may hold take 256 x 64 KiB = 16 MiB, so 160 MiB leaves room for
    // other growth.
    constexpr long BOUND = 160 << 20;
    start("[common]\nis_log_detail=0\n");
    const long before = residentBytes(host->pid());
    const auto growth = [&] { return residentBytes(host->pid()) - before; };
    const auto bystanderIsAnsweredAtOnce = [&] {
        const Peer bystander = Peer::connect(host->listeningAddress());
        bystander.send(net::Frame::call(1, "queryAccount", {}));
        EXPECT_THAT(bystander.receive(AT_ONCE).body, Has("{'ErrorID': 1004}"));
    };

    client = beginLogin();
    agent = agentPort.accept();
    const net::Frame login = agentSees(agent, LOGIN_FUNC);
    const net::Frame clientInfo = agentSees(agent, CLIENT_INFO_FUNC);
    // The client sends on a thread of its own.
    auto flood = std::async(std::launch::async, [&] {
        // Once the host stops reading, `send()` can block, and on the test's own thread the login
        // would then never be answered.
        for (int seq = 2; seq < 2 + CALLS; ++seq)
            if (!client.send(net::Frame::call(seq, "queryAccount", padded)))
                return;
    });
    EXPECT_THAT(host->awaitError("calls unanswered"), HasSubstr(std::to_string(MAX_UNANSWERED)));
    EXPECT_LT(growth(), BOUND);
    bystanderIsAnsweredAtOnce();

    reply(agent, login);
    reply(agent, clientInfo);
    bystanderIsAnsweredAtOnce();
    // The calls held behind the login go out, and as many more as the login's answer made room for.
    std::vector<net::Frame> queries;
    // The loop allows for the subscription among the queries, so each call is told by its number.
    // The queries stay unanswered until 256 are here, which has the host at its bound again.
    while (queries.size() < MAX_UNANSWERED) {
        net::Frame call = agent.receive();
        if (funcNo(call) == SUBSCRIBE_FUNC)
            reply(agent, call);
        else
            queries.push_back(std::move(call));
    }
    EXPECT_LT(growth(), BOUND);
    auto answering = std::async(std::launch::async, [&] {
        for (const net::Frame& query : queries)
            reply(agent, query);
        // The other 4000 - 256 = 3744 queries are answered one by one as they come. This runs
        // beside the reading below, so answers don't pile up unread.
        for (std::size_t answered = queries.size(); answered < CALLS; ++answered)
            reply(agent, agentSees(agent, ACCOUNT_QUERY_FUNC));
    });

    // 4002 frames come, two for the login and one for each query. With 4001 distinct seqs and seq
    // 1 seen twice, no query can have gone without an answer or got two.
    std::map<std::int64_t, int> answers;
    for (int frame = 0; frame < CALLS + 2; ++frame) {
        const net::Frame answer = client.receive();
        EXPECT_THAT(answer.body, Has("{'success': true}"));
        ++answers[answer.seq];
    }
    EXPECT_EQ(answers[1], 2);
    EXPECT_EQ(answers.size(), CALLS + 1u);
    answering.get();
    flood.get();
}

TEST_F(Host, ClosesOnlyTheConnectionOfABadFrameAndSaysWhy) {
    start();
    const Peer other = Peer::connect(host->listeningAddress());
    const Peer offender = Peer::connect(host->listeningAddress());
    // Read as a little-endian length, the four bytes are 2147483647, the number in the log.
    // Nothing follows them, so the host must refuse on the length alone.
    offender.sendBytes(std::string("\xFF\xFF\xFF\x7F", 4));
    EXPECT_TRUE(offender.ends());
    EXPECT_THAT(host->awaitError("closing connection [127.0.0.1:"), HasSubstr("2147483647 bytes"));

    other.send(net::Frame::call(1, "queryAccount", {}));
    EXPECT_THAT(other.receive().body, Has("{'ErrorID': 1004}"));
}

TEST_F(Host, GivesEveryWaitingLoginAThreadOfItsOwn) {
    start("is_use_ssl=1\nconn_timeout_interval=600\n");
    // Both ends stay in the vectors so that every login keeps waiting. Each accept then proves
    // that a login began while all the earlier ones still waited.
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
