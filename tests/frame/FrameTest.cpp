#include <future>

#include "ToyHost.h"

namespace test {
namespace {

using Frame = ToyHost;

TEST_F(Frame, OrderedGroupSendsEachCallOnceAndMergesTheAnswers) {
    const User user = logIn("a");
    user.ask("steps");
    const auto first = user.agentSees(toy::STEP_A, ", 'param': []");
    user.reply(user.agentSees(toy::STEP_B), "{'text': 'b'}");
    user.reply(first, "{'text': '甲'}");
    user.reply(user.agentSees(toy::STEP_C), "{'text': 'c'}");
    EXPECT_THAT(user.next(), Has("{'records': [{'Text': '甲', 'Note': '未知'}, {'Text': 'b'}, {'Text': 'c'}]}"));
}

TEST_F(Frame, FailedGroupIsAnsweredOnceAndFreed) {
    const User user = logIn("a");
    user.ask("steps");
    // A first failure ends the group, and then the second call would not go out: both have to be out before.
    const auto first = user.agentSees(toy::STEP_A);
    const auto second = user.agentSees(toy::STEP_B);
    user.reply(first, "", 7);
    user.reply(second, "", 8);
    EXPECT_THAT(user.next(), Is("{'success': false, 'error_no': 7, 'error_info': '错'}"));
    user.ask("local");
    EXPECT_THAT(user.next(), Is("{'success': true, 'records_num': 0, 'records': []}"));
    user.ask("logout");
    log.await("destory session [1-a]");
}

TEST_F(Frame, GroupThatCannotBeConvertedIsAnswered1003AndFreed) {
    const User user = logIn("a");
    user.ask("steps", "'pos': {}");
    EXPECT_THAT(user.next(), Has("{'error_no': 1003}"));
    user.ask("logout");
    log.await("destory session [1-a]");
}

TEST_F(Frame, LaterCallOfAGroupThatCannotBeConvertedIsAnsweredWithItsOwnError) {
    const User user = logIn("a");
    user.ask("steps", "'step': {}");
    user.reply(user.agentSees(toy::STEP_A));
    user.reply(user.agentSees(toy::STEP_B));
    EXPECT_THAT(user.next(), Is("{'success': false, 'error_no': 1003, 'error_info': '[BROKER] convert request error, "
                                "undef value type of field [step], func: steps, user: a'}"));
}

TEST_F(Frame, ClosingCodeEndsTheConnectionOnceAManagerIsSet) {
    const User user = logIn("a");
    module->setNetManager(nullptr);
    user.ask("list");
    user.reply(user.agentSees(toy::LIST), "", 1005);
    user.next();
    log.await("no network manager");

    module->setNetManager(manager);
    user.ask("list");
    user.reply(user.agentSees(toy::LIST), "", 10001);
    EXPECT_THAT(user.next(), Has("{'error_no': 10001}"));
    EXPECT_TRUE(user.client.ends());
}

TEST_F(Frame, AnswerTooLargeForADocumentBecomesAnError) {
    const User user = logIn("a");
    const auto half = bson::BSONObjBuilder()
                          .append("error_no", 0)
                          .appendArray("records", 1,
                                       [](auto& record, std::size_t) {
                                           record.append("text", std::string(bson::BSONObjBuilder::MAX_SIZE / 2, 'x'));
                                       })
                          .obj();
    const LogCapture quiet("WARN");
    user.ask("steps");
    user.agent.send(net::Frame::answer(user.agentSees(toy::STEP_A).seq, half));
    user.agent.send(net::Frame::answer(user.agentSees(toy::STEP_B).seq, half));
    user.reply(user.agentSees(toy::STEP_C));
    EXPECT_THAT(user.next(),
                Has("{'error_no': 1999, 'error_info': '[BROKER] std::exception, BSON document is too large'}"));
}

/// Four users: "deaf" cannot be delivered to, and the second "b" was refused at its login. A test takes every push
/// that it causes, so that none is still being sent when the host stops.
class Pushes : public ToyHost {
protected:
    void SetUp() override {
        a = logIn("a");
        deaf = logIn("deaf");
        b = logIn("b");
        impostor = logIn("b", 9);
    }

    User a, deaf, b, impostor;
};

TEST_F(Pushes, ReachTheSessionOfTheirAccount) {
    a.push("a", "own");
    const auto own = a.client.receive();
    EXPECT_EQ(own.func, "pushData");
    EXPECT_THAT(own.body, Has("{'success': true, 'error_no': 0, 'records': [{'Text': 'own'}]}"));

    a.push("b", "foreign");
    EXPECT_THAT(b.next(), Has("{'records': [{'Text': 'foreign'}]}"));
}

TEST_F(Pushes, WithoutAnAccountReachEverySession) {
    a.push("", "common");
    EXPECT_THAT(a.next(), Has("{'records': [{'Text': 'common'}]}"));
    EXPECT_THAT(b.next(), Has("{'records': [{'Text': 'common'}]}"));
}

TEST_F(Pushes, ReachOnlyASessionWhoseLoginSucceeded) {
    a.push("b", "foreign");
    a.push("", "common");
    EXPECT_THAT(b.next(), Has("{'records': [{'Text': 'foreign'}]}"));
    EXPECT_THAT(b.next(), Has("{'records': [{'Text': 'common'}]}"));
    a.next();
    module->onMarketStatus(doc("{'open': true}"));
    EXPECT_EQ(impostor.client.receive().func, "pushMarketStatus");
}

TEST_F(Pushes, AreLoggedByHowTheirAccountFitsTheSessionOfTheirClient) {
    a.push("a", "own");
    a.push("b", "foreign");
    a.push("", "common");
    EXPECT_EQ(log.await("[VALID PUSH]"), "INFO ---> [VALID PUSH] [SESS_ID|1] [SESS_ACCT|a] [MSGT_YPE|6] [MSG_ACCT|a]");
    EXPECT_EQ(log.await("[PUSH_INVALID]"),
              "WARN ---> [PUSH_INVALID] [SESS_ID|1] [SESS_ACCT|a] [MSGT_YPE|6] [MSG_ACCT|b]");
    EXPECT_EQ(log.await("[COMMON PUSH]"), "INFO ---> [COMMON PUSH] [SESS_ID|1] [SESS_ACCT|a] [MSGT_YPE|6] [MSG_ACCT|]");
    // Nothing may still be on its way when the host stops.
    for (const User* user : {&a, &a, &b, &b})
        user->next();
    log.await("cannot deliver");
}

TEST_F(Pushes, ThatCannotBeDeliveredToOneSessionAreLoggedAndReachTheOthers) {
    a.push("", "common");
    log.await("handle push msg error, func: 6, account: , cannot deliver");
    EXPECT_THAT(a.next(), Has("{'records': [{'Text': 'common'}]}"));
    EXPECT_THAT(b.next(), Has("{'records': [{'Text': 'common'}]}"));
}

TEST_F(Pushes, ThatCannotBeDecodedAreDropped) {
    a.agent.send(net::Frame::notification("pushData", doc("{'account': 'a'}")));
    a.push("a", "own");
    EXPECT_THAT(a.next(), Has("{'records': [{'Text': 'own'}]}"));
    log.await("ERROR ---> [client-a-1] push dropped");
}

TEST_F(Pushes, OfAFunctionWithoutAMatchAreLogged) {
    a.agent.send(net::Frame::notification("pushData", doc("{'func_id': 99, 'account': 'a', 'records': [{}]}")));
    EXPECT_EQ(log.await("func: 99"),
              "ERROR handle push msg error, func: 99, account: a, push function match not found for P[99]");
}

TEST_F(Frame, SecondLoginStopsTheFirstClient) {
    const User user = logIn("a");
    user.ask("login", "'userName': 'b'");
    const Peer second = agentPort.accept();
    EXPECT_TRUE(user.agent.ends());
}

TEST_F(Frame, DeletionWaitsForTheRunningHandlerAndShutsOutTheQueuedOnes) {
    const User user = logIn("a");
    auto& broker = dynamic_cast<toy::Broker&>(*module);
    std::promise<void> inside, deleting, destroyed;
    auto insideSeen = inside.get_future();
    auto deletingSeen = deleting.get_future();
    auto destroyedSeen = destroyed.get_future();
    int pushes = 0;
    bool layerStayedWhole = false;
    broker.onDestroyed = [&] { destroyed.set_value(); };
    broker.beforePush = [&] {
        if (++pushes > 1)
            return;
        inside.set_value();
        deletingSeen.wait();
        // Had the deletion begun with the toy layer's destructor, as it would without a shutdown first, it would come
        // at once.
        layerStayedWhole = destroyedSeen.wait_for(std::chrono::milliseconds(100)) == std::future_status::timeout;
    };
    user.push("a", "first");
    user.push("a", "queued");
    insideSeen.wait();
    deleting.set_value();
    module.reset();
    EXPECT_TRUE(layerStayedWhole);
    EXPECT_EQ(pushes, 1);
}

TEST_F(Frame, DeletionStopsTheClientsThatHaveCallsUnderWay) {
    const User user = logIn("a");
    user.ask("steps");
    for (int call = 0; call < 2; ++call)
        user.agent.receive();
    stop();
    EXPECT_TRUE(user.agent.ends());
    log.await("destory session [1-a]");
}

TEST_F(Frame, LogsTheWholeBodyWhileTheDetailIsOn) {
    const User user = logIn("a");
    user.ask("list", "'requestNum': 5");
    user.reply(user.agentSees(toy::LIST));
    user.next();
    EXPECT_THAT(log.lines("[LOGIN]"),
                testing::ElementsAre("INFO >>> [LOGIN] [SEQ-1] [a] ip: 127.0.0.1{ userName: \"a\" }"));
    EXPECT_THAT(log.await("[REQ] [a] [list]"), testing::EndsWith("seq: 1{ requestNum: 5 }"));
    EXPECT_THAT(log.await("[RESP] [a] [list]"), testing::HasSubstr("record_cnt: 0, result: { success: true"));
}

TEST_F(Frame, ReloadReadsOnlyTheDetailAgain) {
    start();
    const LogCapture road("INFO");
    module->reloadConfig(configuration("[common]\nis_log_detail = 1\n[connection]\nserver_addr = a:1\n"));
    module->reloadConfig(
        configuration("[common]\nis_log_detail = 0\n[connection]\nserver_addr = a:1\nmax_query_record_count = 1\n"));
    EXPECT_THAT(road.lines(), testing::ElementsAre("INFO >>> reload config...", "INFO ==: [common] log detail: on",
                                                   "INFO >>> reload config...", "INFO ==: [common] log detail: off"));
}

TEST_F(Frame, LogsEachStepOfTheRoadWithoutTheBodyWhileTheDetailIsOff) {
    // An answer goes out before its line is written, so each line is awaited before the next step.
    const User user = logIn("a");
    log.await("[RESP] [a] [login]");
    module->reloadConfig(
        configuration("[common]\nis_log_detail = 0\n[connection]\nserver_addr = a:1\nmax_query_record_count = 1\n"));
    const LogCapture road("INFO");
    user.ask("list", "'requestNum': 5");
    user.reply(user.agentSees(toy::LIST));
    user.next();
    road.await("[RESP] [a] [list]");
    user.ask("local", "'requestNum': 5");
    user.next();
    road.await("[RESP] [a] [local]");
    user.ask("none", "'requestNum': 5");
    user.next();
    road.await("undef unity func [none]");
    EXPECT_THAT(road.lines("[RECV]"),
                testing::ElementsAre("INFO >>> [RECV] [list] seq: 1", "INFO >>> [RECV] [local] seq: 1",
                                     "INFO >>> [RECV] [none] seq: 1"));
    EXPECT_THAT(
        road.lines("[a] "),
        testing::ElementsAre("INFO >>> [REQ] [a] [list] seq: 1", "INFO >>> [a] create packet [list-2] [SEQ-1]",
                             "INFO <<< [RESP] [a] [list] seq: 1, record_cnt: 0", "INFO >>> [REQ] [a] [local] seq: 1",
                             "INFO <<< [RESP] [a] [local] seq: 1, record_cnt: 5", "INFO >>> [REQ] [a] [none] seq: 1"));
    EXPECT_THAT(road.lines("func match"), testing::ElementsAre("INFO no func match found for func : local "));
    EXPECT_THAT(road.lines("ERROR"), testing::ElementsAre("ERROR <<< [RESP] seq: 1, { success: false, error_no: 1999, "
                                                          "error_info: \"[BROKER] undef unity func [none]\" }"));
}

TEST_F(Frame, LogoutIsLoggedAndAnsweredAsNoFunction) {
    const User user = logIn("a");
    user.ask("logout", "'requestNum': 5");
    EXPECT_THAT(user.next(),
                Is("{'success': false, 'error_no': 1999, 'error_info': '[BROKER] undef unity func [logout]'}"));
    EXPECT_EQ(log.await("[LOGOUT]"), "INFO >>> [LOGOUT] [SEQ-1] [a]");
}

TEST_F(Frame, SimulatorAnswersWhatNoCounterFunctionServes) {
    const User user = logIn("a");
    user.ask("local", "'requestNum': 2");
    EXPECT_THAT(user.next(), Has("{'records_num': 2, 'records': [{'Text': '0'}, {'Text': '1'}]}"));
}

TEST_F(Frame, SimulatorThatFailsIsAnswered1009AndTheNextRequestGoesOn) {
    const User user = logIn("a");
    user.ask("local", "'requestNum': -1");
    EXPECT_THAT(user.next(),
                Is("{'success': false, 'error_no': 1009, 'error_info': 'simulator resp failed, no data'}"));
    user.ask("list");
    user.reply(user.agentSees(toy::LIST));
    EXPECT_THAT(user.next(), Has("{'success': true}"));
}

TEST(StartUp, ReadsItsThreeSettingsInOrder) {
    const struct {
        const char* settings;
        std::vector<std::string> lines;
    } cases[] = {
        {"[connection]\nserver_addr = a:1\n", {"on", "on", "1000"}},
        {"[common]\nis_log_detail = 0\n[connection]\nserver_addr = a:1\ngbk_2_utf8 = 0\nmax_query_record_count = 1\n",
         {"off", "off", "1"}},
        {"[common]\nis_log_detail = 1\n[connection]\nserver_addr = a:1\ngbk_2_utf8 = 1\nmax_query_record_count = 7\n",
         {"on", "on", "7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        const LogCapture log("INFO");
        broker::FinalBroker<toy::Broker> broker(false);
        broker.init(configuration(c.settings));
        EXPECT_THAT(log.lines("==:"),
                    testing::ElementsAre(
                        "INFO ==: [common] log detail: " + c.lines[0],
                        "INFO ==: [connection] change resp encode gbk 2 utf8 for traderservice : " + c.lines[1],
                        "INFO ==: [connection] custom max record count for query : " + c.lines[2]));
    }
}

} // namespace
} // namespace test
