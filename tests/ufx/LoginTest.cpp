#include "Conversation.h"

namespace test {
namespace {

class Login : public Conversation {
protected:
    /// Plays a login whose automatic subscription the counter refuses; its two answers are left for the test.
    void logInWithARefusedSubscription() {
        reply(beginLogin(), "{'config_no': 1}");
        refuse(agentSees(620001), "known");
    }
};

TEST_F(Login, SubscribesWithWhatTheCounterAnswered) {
    reply(beginLogin(), "{'config_no': 1}");
    agentSees(620001,
              "'issue_type': '33101', 'fund_account': 'f1', 'client_id': 'c1', 'branch_no': '88',"
              "'password': 'hush', 'account_content': 'u1'");
}

TEST_F(Login, IsAnsweredBeforeItsSubscription) {
    logInWithARefusedSubscription();
    EXPECT_THAT(
        answer(),
        Has("{'success': true, 'response': {'UserID': 'c1', 'InvestorID': '张三', 'FrontID': 1, 'Algorithm': 50}}"));
    EXPECT_THAT(answer(), Has("{'records_num': 0}"));
}

TEST_F(Login, FirstSubscriptionCountsDespiteTheCountersErrorWithAWarning) {
    logInWithARefusedSubscription();
    answer();
    EXPECT_THAT(answer(), Is("{'success': true, 'records_num': 0}"));
    EXPECT_THAT(log.await("[20|known]"), testing::StartsWith("WARN"));
}

TEST_F(Login, MasksThePasswordInTheLog) {
    logIn();
    EXPECT_THAT(log.await("[send]"), testing::HasSubstr("password: ******; "));
}

TEST_F(Login, LaterSubscriptionPassesTheCountersErrorOn) {
    logInWithARefusedSubscription();
    answer();
    answer();
    ask("subscribe", "'userName': 'someone'");
    refuse(agentSees(620001, "'fund_account': 'f1', 'issue_type': '33101', 'noreport_flag': '1', 'client_id': 'c1'"),
           "again");
    EXPECT_THAT(answer(), Has("{'ErrorID': 20}"));
}

TEST_F(Login, LogoutIsAnsweredAsNoFunctionAndClosesTheAgentsLink) {
    logIn();
    ask("logout");
    EXPECT_THAT(answer(), Has("{'ErrorID': 1999, 'ErrorMsg': '[BROKER] undef unity func [logout]'}"));
    EXPECT_TRUE(agent.ends());
}

TEST_F(Login, RequestAfterLogoutGets1004AndClosesTheConnection) {
    logIn();
    ask("logout");
    answer();
    ask("queryAccount");
    EXPECT_THAT(answer(), Has("{'ErrorID': 1004}"));
    EXPECT_TRUE(client.ends());
}

TEST_F(Login, ThatIsRefusedGetsTheCountersError) {
    refuse(beginLogin(), "密码错误");
    EXPECT_THAT(answer(), Is("{'success': false, 'ErrorID': 20, 'ErrorMsg': '密码错误'}"));
}

TEST_F(Login, ThatIsRefusedGetsNoSubscriptionOrReport) {
    refuse(beginLogin(), "密码错误");
    answer();
    push(620003, "{'entrust_no': 1}");
    ask("queryAccount");
    EXPECT_THAT(answer(), Has("{'ErrorID': 1004}"));
    EXPECT_TRUE(agentSeesNoMore());
}

TEST_F(Login, ThatIsRefusedCanBeTriedAgainOnTheSameConnection) {
    refuse(beginLogin(), "密码错误");
    answer();
    logIn();
    ask("subscribe");
    agentSees(620001, "'fund_account': 'f1', 'client_id': 'c1', 'branch_no': '88', 'password': 'hush'");
}

TEST_F(Login, ThatTheSessionCannotTakeIsRefusedBeforeAnythingIsSent) {
    const std::pair<const char*, const char*> cases[] = {
        {"'userName': {}, 'addresses': ['a']", "value of unity field [userName] is not a text"},
        {"'userName': null, 'addresses': ['a']", "value of required unity field [userName] not found"},
        {"'addresses': ['a']", "value of required unity field [userName] not found"},
        {"'userName': 'u1'", "none of trading address"},
        {"'userName': 'u1', 'addresses': [5]", "none of trading address"},
    };
    for (const auto& [params, refusal] : cases) {
        ask("login", "'password': 'hush', " + std::string(params));
        EXPECT_THAT(answer(),
                    Is("{'success': false, 'ErrorID': 1003, 'ErrorMsg': '[BROKER] " + std::string(refusal) + "'}"));
    }
    // Had any of them reached the agent, it would see that first.
    logIn();
}

TEST_F(Login, WhosePasswordHoldsAControlCharacterIsNeverSent) {
    ask("login", "'userName': 'u1', 'password': 'hush\\u0000x', 'addresses': ['a']");
    agent = agentPort.accept();
    EXPECT_THAT(answer(), Is("{'success': false, 'ErrorID': 1003, 'ErrorMsg': '[BROKER] convert request error, value "
                             "of field [password] holds a control character, func: login, user: u1'}"));
    EXPECT_TRUE(agentSeesNoMore());
}

/// A login that fails at either of its two steps, whichever is answered first.
struct FailedLogin {
    const char* name;
    void (*play)(Conversation& conversation);
    const char* answer;
    const char* nextCall; ///< which then gets 1004, and reaches no counter
};

void PrintTo(const FailedLogin& login, std::ostream* out) {
    *out << login.name;
}

void secondRefusedAfterFirst(Conversation& talk) {
    talk.refuse(talk.beginLogin(), "no");
}

void secondRefusedBeforeFirst(Conversation& talk) {
    const auto [first, second] = talk.loginCalls();
    talk.refuse(second, "no");
    talk.reply(first, CUSTOMER);
}

void firstRefused(Conversation& talk, int code) {
    const auto [first, second] = talk.loginCalls();
    talk.agent.send(
        net::Frame::answer(first.seq, doc("{'error_no': " + std::to_string(code) + ", 'error_info': 'no'}")));
    talk.reply(second);
}

void firstUnreadable(Conversation& talk) {
    const auto [first, second] = talk.loginCalls();
    talk.reply(second);
    talk.agent.send(net::Frame::answer(first.seq, doc("{}")));
}

/// The customer record, and an element that is none.
void firstWithAnElementThatIsNoRecord(Conversation& talk) {
    const auto [first, second] = talk.loginCalls();
    talk.reply(second);
    talk.agent.send(net::Frame::answer(first.seq, doc("{'error_no': 0, 'records': [" + CUSTOMER + ", 5]}")));
}

void firstWithoutCustomer(Conversation& talk) {
    const auto [first, second] = talk.loginCalls();
    talk.reply(first);
    talk.reply(second);
}

const std::string ORDER =
    "'ExchangeID': 'SHFE', 'InstrumentID': 'rb2705', 'Direction': 48, 'OffsetFlag': 51, "
    "'HedgeFlag': 49, 'OrderPriceType': 50, 'Volume': 3, 'Price': 4512.5";

// clang-format off
const FailedLogin FAILED_LOGINS[] = {
    {"SecondRefusedAfterFirst",  secondRefusedAfterFirst,  "{'ErrorID': 20, 'ErrorMsg': 'no'}", "order"},
    {"SecondRefusedBeforeFirst", secondRefusedBeforeFirst, "{'ErrorID': 20, 'ErrorMsg': 'no'}", "queryAccount"},
    {"FirstRefused",             [](Conversation& talk) { firstRefused(talk, 20); },  "{'ErrorID': 20}", "subscribe"},
    {"FirstRefusedNegative",     [](Conversation& talk) { firstRefused(talk, -61); }, "{'ErrorID': -61}", "subscribe"},
    {"FirstUnreadable",          firstUnreadable,          "{'ErrorID': 1999}", "subscribe"},
    {"FirstWithAnElementThatIsNoRecord", firstWithAnElementThatIsNoRecord,
     "{'ErrorID': 1999, 'ErrorMsg': 'handle resp error, record 2 of the answer is not a document'}", "queryAccount"},
    {"FirstWithoutCustomer",     firstWithoutCustomer,
     "{'ErrorID': 1999, 'ErrorMsg': 'handle resp error, the login answer holds no customer record'}", "order"},
};
// clang-format on

class AfterAFailedLogin : public Conversation, public testing::WithParamInterface<FailedLogin> {};

TEST_P(AfterAFailedLogin, EveryCallButLoginIsNotLoggedInAndReachesNoCounter) {
    GetParam().play(*this);
    EXPECT_THAT(answer(), Has(GetParam().answer));
    ask(GetParam().nextCall, GetParam().nextCall == std::string("order") ? ORDER : "");
    EXPECT_THAT(answer(), Is("{'success': false, 'ErrorID': 1004, 'ErrorMsg': '[BROKER] session not found'}"));
    EXPECT_TRUE(client.ends());
    EXPECT_TRUE(agentSeesNoMore());
}

INSTANTIATE_TEST_SUITE_P(Login, AfterAFailedLogin, testing::ValuesIn(FAILED_LOGINS),
                         [](const auto& info) { return std::string(info.param.name); });

// Of two customer records the last serves the session; the answer counts both, and shows the first.
TEST_F(Login, WithTwoCustomersServesTheLast) {
    auto [first, second] = loginCalls();
    reply(first, CUSTOMER +
                     ", {'client_id': 'c2', 'user_token': 't2', 'branch_no': 99, 'fund_account': 'f2', 'client_name': "
                     "'李四'}");
    reply(second);
    EXPECT_THAT(answer(), Has("{'success': true, 'records_num': 2, 'response': {'UserID': 'c1'}}"));
    agentSees(620001, "'fund_account': 'f2', 'client_id': 'c2', 'branch_no': '99'");
}

TEST_F(Login, LogoutBeforeTheLoginSucceededEndsTheSession) {
    refuse(beginLogin(), "no");
    answer();
    ask("logout");
    EXPECT_THAT(answer(), Has("{'ErrorID': 1004}"));
    EXPECT_TRUE(agent.ends());
}

TEST_F(Login, ReportsASubscriptionWhoseAnswerCannotBeRead) {
    reply(beginLogin());
    agent.send(net::Frame::answer(agentSees(620001).seq, {}));
    EXPECT_THAT(answer(), Has("{'success': true}"));
    EXPECT_THAT(answer(), Has("{'ErrorID': 1999}"));
    EXPECT_THAT(log.lines("[PUSH] SEQ"), testing::IsEmpty());
}

TEST_F(Login, WhoseSubscriptionLosesTheAgentIsClosedUnsubscribed) {
    reply(beginLogin());
    agentSees(620001);
    agent.close();
    EXPECT_THAT(answer(), Has("{'success': true}"));
    EXPECT_THAT(answer(), Has("{'ErrorID': 10002}"));
    EXPECT_TRUE(client.ends());
    EXPECT_THAT(log.lines("[PUSH] SEQ"), testing::IsEmpty());
}

} // namespace
} // namespace test
