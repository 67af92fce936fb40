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
    reply(agentSees(338300));
    EXPECT_THAT(answer(), Has("{'success': true}"));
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
