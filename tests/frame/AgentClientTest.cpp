#include <memory>

#include "Client/client_pool.h"
#include "ToyHost.h"
#include "support/Inbox.h"

namespace test {
namespace {

using AgentClient = ToyHost;

TEST_F(AgentClient, TellsTheAgentsErrorsApart) {
    const User user = logIn("a");
    const std::pair<const char*, const char*> cases[] = {
        {"{'ErrorID': 200003, 'ErrorMsg': '忙'}", "{'error_no': 200003, 'error_info': '忙'}"},
        {"{'ErrorID': 5}", "{'error_no': 1001, 'error_info': '{ ErrorID: 5 }'}"},
        {"{}", "{'error_no': 1999, 'error_info': 'handle resp error, value of field [error_no] not found'}"},
    };
    for (const auto& [error, wanted] : cases) {
        user.ask("list");
        user.agent.send(net::Frame::answer(user.agentSees(toy::LIST).seq, {}, inGbk(doc(error))));
        EXPECT_THAT(user.next(), Has(wanted));
    }
}

TEST_F(AgentClient, AnswerWithAnElementThatIsNoRecordIsUnread) {
    const User user = logIn("a");
    const std::pair<const char*, const char*> pages[] = {
        {"'records': [7, {'text': 'lost', 'pos': ''}]", "record 1 of the answer is not a document"},
        {"'records': [{'text': 'lost', 'pos': ''}, 'x']", "record 2 of the answer is not a document"},
        {"'records': [{'text': 'lost', 'pos': ''}, []]", "record 2 of the answer is not a document"},
        {"'records': {'0': {'text': 'lost'}}", "the records of the answer are no list"},
        {"'records': 'x'", "the records of the answer are no list"},
    };
    for (const auto& [page, why] : pages) {
        user.ask("list", "'requestNum': 5, 'count': 2");
        user.agent.send(
            net::Frame::answer(user.agentSees(toy::LIST).seq, doc("{'error_no': 0, " + std::string(page) + "}")));
        EXPECT_THAT(user.next(), Is("{'success': false, 'error_no': 1999, 'error_info': 'handle resp error, " +
                                    std::string(why) + "'}"));
    }

    // On a later page, its place counts the records of the pages before it.
    user.ask("list", "'requestNum': 5, 'count': 2");
    user.reply(user.agentSees(toy::LIST), "{}, {'pos': 'P'}");
    user.agent.send(
        net::Frame::answer(user.agentSees(toy::LIST).seq, doc("{'error_no': 0, 'records': [{'pos': 'Q'}, 5]}")));
    EXPECT_THAT(user.next(), Has("{'error_no': 1999, 'error_info': 'handle resp error, record 4 of the answer is not "
                                 "a document'}"));

    // None, or null, is no record lost.
    for (const char* none : {"", ", 'records': null"}) {
        user.ask("list", "'requestNum': 5");
        user.agent.send(
            net::Frame::answer(user.agentSees(toy::LIST).seq, doc("{'error_no': 0" + std::string(none) + "}")));
        EXPECT_THAT(user.next(), Has("{'success': true, 'records_num': 0}")) << none;
    }
}

TEST_F(AgentClient, PagesUpToTheWantedCountAndFailsWhenItCannotGoOn) {
    const User user = logIn("a");
    user.ask("list", "'requestNum': 5, 'count': 9");
    user.reply(user.agentSees(toy::LIST, ", 'param': [{'value': '2'}]"), "{}, {'pos': 'P'}");
    user.reply(user.agentSees(toy::LIST, ", 'param': [{'value': '2'}, {'value': 'P'}]"), "{}, {'pos': 'Q'}");
    user.reply(user.agentSees(toy::LIST, ", 'param': [{'value': '1'}, {'value': 'Q'}]"), "{'pos': 'R'}");
    EXPECT_THAT(user.next(), Has("{'records_num': 5}"));

    user.ask("list", "'requestNum': 5");
    user.reply(user.agentSees(toy::LIST), "{'text': 'no position'}");
    EXPECT_THAT(user.next(), Has("{'error_no': 1999}"));
}

TEST_F(AgentClient, HandsAPacketBackOnceWhateverItsSendingThrows) {
    const User user = logIn("a");
    for (const char* func : {"list", "steps"}) {
        user.ask(func, "'unsendable': 1");
        // Nothing of it went out, so it is refused, never a call that may have been carried out.
        EXPECT_THAT(user.next(), Is("{'success': false, 'error_no': 1003, 'error_info': '[BROKER] failed to send "
                                    "request, unknown exception'}"));
    }
    user.ask("list");
    user.reply(user.agentSees(toy::LIST));
    EXPECT_THAT(user.next(), Has("{'success': true}"));
}

TEST_F(AgentClient, ConnectsWhenTheAgentArrivesOrReturnsAndSendsNothingAgain) {
    start();
    User user = beginLogin("a");
    EXPECT_THAT(user.next(), Has("{'error_no': 1001}"));
    agentPort.listen();
    user.agent = agentPort.accept();
    log.await("connected to agent");

    user.ask("list");
    user.agentSees(toy::LIST);
    user.agent.close();
    EXPECT_THAT(user.next(), Has("{'error_no': 1001}"));
    user.agent = agentPort.accept();
    log.await("connected to agent", 2);
    user.ask("steps");
    user.agentSees(toy::STEP_A);
    // A call still open would keep its session, and with it the host's link, past the test.
    user.agent.close();
    EXPECT_THAT(user.next(), Has("{'error_no': 1001}"));
}

TEST_F(AgentClient, StoppedDuringTheWaitItIsReleased) {
    const TempDir dir;
    Inbox<bool> released;
    boost::shared_ptr<toy::Client> client(new toy::Client("c", boost::posix_time::seconds(3)), [&](toy::Client* gone) {
        delete gone;
        released.put(true);
    });
    const int users = utils::thread::io_service_pool::instance().users();
    client->init(boost::make_shared<utils::Configuration>(
        dir.write("c.ini", "[connection]\nserver_addr=" + agentPort.address())));
    std::vector<int> statuses;
    {
        const boost::signals2::scoped_connection watch =
            client->statusSignal.connect([&](int status) { statuses.push_back(status); });
        client->start(false);
    }
    EXPECT_THAT(statuses, testing::ElementsAre(utils::CONNECTING, utils::DISCONNECTED));
    EXPECT_THAT(log.await("connection error"), testing::AllOf(testing::StartsWith("WARN ==> [c] connection error {"),
                                                              testing::EndsWith("}, reconnecting in 3 seconds")));
    agentPort.listen();
    client->stop();
    client.reset();
    released.take();
    EXPECT_EQ(utils::thread::io_service_pool::instance().users(), users - 1);
    EXPECT_FALSE(agentPort.hasCaller());
}

TEST_F(AgentClient, WarnsOfEachFailedAttemptWithWhy) {
    const TempDir dir;
    dir.makeCertificate("agent", "IP:127.0.0.1");
    dir.makeCertificate("other", "IP:127.0.0.1");
    dir.makeCertificate("ca", "DNS:ca");
    dir.makeCertificate("signed", "IP:127.0.0.1", "ca");
    const auto agentWith = [&](const std::string& certificate, const std::string& key) {
        return std::make_unique<net::RPCServer>(
            manager, net::RPCServer::Settings{"127.0.0.1:0", certificate, key}, [](const auto&, const net::Frame&) {},
            [](const auto&) {});
    };
    const auto tlsAgent = agentWith(dir.path("agent.crt"), dir.path("agent.key"));
    const auto signedAgent = agentWith(dir.path("signed.crt"), dir.path("signed.key"));
    const auto plainAgent = agentWith("", "");
    const std::string tlsPort = tlsAgent->address().substr(tlsAgent->address().rfind(':'));
    const Port silent;
    silent.listen();
    const auto tls = [&](const std::string& address, const std::string& ca) {
        return "server_addr = " + address + "\nis_use_ssl = 1\nssl_ca_path = " + dir.path(ca);
    };
    const std::string unverified = "TLS handshake failed: certificate verify failed";
    const std::pair<std::string, std::string> cases[] = {
        {"server_addr = " + agentPort.address(), "Connection refused"},
        {"server_addr = no-such-host.invalid:1", "name lookup failed: Host not found"},
        {"server_addr = " + silent.address() + "\nis_use_ssl = 1\nconn_timeout_interval = 1",
         "timed out in the TLS handshake"},
        {tls(plainAgent->address(), "agent.crt") + "\nconn_timeout_interval = 1", "timed out in the TLS handshake"},
        {tls(tlsAgent->address(), "other.crt"), unverified + " (self-signed certificate)"},
        {tls(signedAgent->address(), "other.crt"), unverified + " (unable to get local issuer certificate)"},
        {tls("localhost" + tlsPort, "agent.crt"), unverified + " (hostname mismatch)"},
    };
    std::size_t attempts = 0;
    for (const auto& [settings, why] : cases) {
        SCOPED_TRACE(settings);
        const auto client = boost::make_shared<toy::Client>("c", boost::posix_time::seconds(3));
        client->init(configuration("[connection]\n" + settings));
        client->start(false);
        const std::string warning = log.await("==> [c] connection error", ++attempts);
        client->stop();
        EXPECT_THAT(warning, testing::AllOf(testing::StartsWith("WARN "), testing::HasSubstr(why)));
    }
}

TEST(AgentClientConfig, ConnectsToTheFirstAddressWithTheSectionsSettings) {
    struct Case {
        const char* section;
        const char* address;
        bool ssl;
        const char* caPath;
        int connectSeconds;
        int requestSeconds;
    };
    const Case cases[] = {
        {"server_addr = a:1 ; b :2\ngateway_address = g:3\nis_use_ssl = 1\nssl_ca_path = ca.pem\n"
         "conn_timeout_interval = 5\nreq_timeout_interval = 0",
         "a:1", true, "ca.pem", 5, 0},
        {"server_addr =\ngateway_address = g 3:4;\nis_use_ssl = 2", "g3:4", false, "", 30, 30},
        {"server_addr = ;", "", false, "", 30, 30},
    };
    const LogCapture log;
    const TempDir dir;
    const auto configured = [&](const std::string& section) {
        auto config = boost::make_shared<broker::RPCBrokerClientConfig>();
        config->init(boost::make_shared<utils::Configuration>(dir.write("c.ini", "[connection]\n" + section)));
        return config;
    };
    for (const Case& c : cases) {
        const auto config = configured(c.section);
        const net::RPCClientConfig& settings = config->rpcConfig;
        EXPECT_EQ(settings.address, c.address) << c.section;
        EXPECT_EQ(settings.useSsl, c.ssl) << c.section;
        EXPECT_EQ(settings.caPath, c.caPath) << c.section;
        EXPECT_EQ(settings.connectTimeout, std::chrono::seconds(c.connectSeconds)) << c.section;
        EXPECT_EQ(settings.requestTimeout, std::chrono::seconds(c.requestSeconds)) << c.section;
    }
    for (const char* section : {"server_addr =", ""})
        EXPECT_THAT([&] { configured(section); },
                    testing::ThrowsMessage<std::runtime_error>(testing::StrEq("empty server addresses")));
    EXPECT_THAT(
        log.lines("server address"),
        testing::ElementsAre("INFO ==: [connection] server address: a:1 ; b :2",
                             "INFO ==: [connection] server address: g 3:4;", "INFO ==: [connection] server address: ;",
                             "INFO ==: [connection] server address: ", "INFO ==: [connection] server address: "));
}

TEST(ClientPool, HandsOutConnectedClientsInTurnAndReportsEachChangeOnce) {
    struct Client : utils::base_client {
        void destroy() override {}
        void start(bool) override {}
        void stop() override {}
    };
    std::vector<boost::shared_ptr<Client>> made;
    std::vector<int> reported;
    auto pool = boost::make_shared<utils::client_pool>("p");
    testing::internal::CaptureStdout();
    pool->init(3, [&](const std::string& name) -> utils::client_pool::ClientPtr {
        if (name == "p-c-1")
            throw std::runtime_error("no room");
        return made.emplace_back(boost::make_shared<Client>());
    });
    pool->statusSignal.connect([&](const std::string& name, int status) {
        EXPECT_EQ(name, "p");
        reported.push_back(status);
    });
    const auto picks = [&](int calls) {
        std::vector<utils::client_pool::ClientPtr> picked;
        for (int call = 0; call < calls; ++call)
            picked.push_back(pool->getClient());
        return picked;
    };

    EXPECT_THROW(pool->getClient(), std::logic_error);
    made[0]->setStatus(utils::CONNECTING);
    made[1]->setStatus(utils::CONNECTED);
    made[0]->setStatus(utils::CONNECTED);
    EXPECT_THAT(picks(3), testing::ElementsAre(made[0], made[1], made[0]));
    made[1]->setStatus(utils::DISCONNECTED);
    EXPECT_THAT(picks(2), testing::ElementsAre(made[0], made[0]));
    made[0]->setStatus(utils::DISCONNECTED);
    EXPECT_THAT(reported, testing::ElementsAre(utils::CONNECTED, utils::DISCONNECTED));
    pool.reset();
    made[0]->setStatus(utils::CONNECTED);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "failed to create client [p-c-1], no room\n"
              "client pool [p] status changed [DISCONNECTED(1) -> CONNECTED(0)]\n"
              "client pool [p] status changed [CONNECTED(0) -> DISCONNECTED(1)]\n");
    EXPECT_THAT(reported, testing::SizeIs(2));
}

TEST_F(AgentClient, PoolTakesTurnsAndBroadcastsItsStatus) {
    start(true);
    const User user = beginLogin("a");
    EXPECT_THAT(user.next(), Has("{'error_info': '[BROKER] std::exception, client pool disconnected'}"));
    user.ask("steps");
    EXPECT_THAT(user.next(), Has("{'error_no': 1999}"));

    agentPort.listen();
    Peer links[] = {agentPort.accept(), agentPort.accept()};
    const auto notice = user.client.receive();
    EXPECT_EQ(notice.func, "pushMsg");
    EXPECT_THAT(notice.body, Is("{'data': {'push_type': 7, 'status': 0, 'ErrorID': 0, 'ErrorMsg': '网关连接成功'}}"));

    log.await("connected to agent", 2);
    // The line precedes the status by an instant; a push that has come through each link does not.
    for (const Peer& link : links)
        link.send(net::Frame::notification("pushData", {}));
    log.await("push dropped", 2);
    user.ask("steps");
    // Both calls are out before either is answered: a group that has failed sends no further call.
    const net::Frame calls[] = {links[0].receive(), links[1].receive()};
    for (std::size_t link = 0; link < std::size(links); ++link)
        links[link].send(net::Frame::answer(calls[link].seq, doc("{'error_no': 3, 'error_info': ''}")));
    EXPECT_THAT(user.next(), Has("{'error_no': 3}"));
    for (Peer& link : links)
        link.close();
    EXPECT_THAT(user.next(), Has("{'data': {'status': -1, 'ErrorID': 10000}}"));
}

} // namespace
} // namespace test
