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
}

TEST_F(AgentClient, StoppedDuringTheWaitItIsReleased) {
    const TempDir dir;
    Inbox<bool> released;
    boost::shared_ptr<toy::Client> client(new toy::Client("c"), [&](toy::Client* gone) {
        delete gone;
        released.put(true);
    });
    const int users = utils::thread::io_service_pool::instance().users();
    client->init(boost::make_shared<utils::Configuration>(
        dir.write("c.ini", "[connection]\nserver_addr=" + agentPort.address())));
    client->start(false);
    agentPort.listen();
    client->stop();
    client.reset();
    released.take();
    EXPECT_EQ(utils::thread::io_service_pool::instance().users(), users - 1);
    EXPECT_FALSE(agentPort.hasCaller());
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
    for (Peer& link : links)
        link.send(net::Frame::answer(link.receive().seq, doc("{'error_no': 3, 'error_info': ''}")));
    EXPECT_THAT(user.next(), Has("{'error_no': 3}"));
    for (Peer& link : links)
        link.close();
    EXPECT_THAT(user.next(), Has("{'data': {'status': -1, 'ErrorID': 10000}}"));
}

} // namespace
} // namespace test
