#include "Conversation.h"
#include "FinalBroker.h"
#include "UfxBroker.h"

namespace test {
namespace {

/// A logged-in session whose broker tries a lost agent again after a moment, where the module waits 3 seconds.
class Reconnect : public Conversation {
protected:
    broker::IBrokerModule* createModule() override {
        return new broker::FinalBroker<broker::ufx::UfxBroker>(boost::posix_time::milliseconds(100));
    }

    void SetUp() override {
        Conversation::SetUp();
        logIn();
    }

    /// The agent cuts the session's link, and takes the session's next call.
    void cutAndReturn() {
        agent.close();
        agent = agentPort.accept();
    }

    /// Cuts the link, and lets the session subscribe again on the new one.
    void renew() {
        cutAndReturn();
        reply(agentSees(620001));
        log.await("subscribed again");
    }

    /// The host's next answer is the one to this call, so that nothing came before it.
    void expectOnlyTheAnswerTo(const std::string& func, int funcNo) {
        ask(func);
        reply(agentSees(funcNo));
        EXPECT_THAT(answer(), Has("{'success': true}"));
    }
};

/// The module as the host loads it, with its own delay.
using LoadedModule = Conversation;

TEST_F(LoadedModule, TriesALostAgentAgainThreeSecondsLater) {
    logIn();
    agent.close();
    EXPECT_THAT(log.await("] lost, "), testing::EndsWith("reconnecting in 3 seconds"));
}

// At WARN, the log shows each span in which the session's reports may have been missed, and nothing of it reaches
// the host.
TEST_F(Reconnect, WarnsOfTheLinksLossEachRefusalAndItsReturnWithTheReportsSubscribedAgain) {
    agentPort.refuse();
    agent.close();
    log.await("Connection refused", 2);
    agentPort.listen();
    agent = agentPort.accept();
    reply(agentSees(620001));
    log.await("subscribed again");
    expectOnlyTheAnswerTo("queryAccount", 338300);

    const std::string client = "WARN ==> [client-u1-1] ";
    auto warnings = log.lines("WARN");
    ASSERT_GE(warnings.size(), 4u);
    EXPECT_THAT(warnings.front(), testing::StartsWith(client + "link to agent [" + agentPort.address() +
                                                      "] lost, { ErrorID: 200001, ErrorMsg: \"link lost: "));
    EXPECT_THAT(warnings.front(), testing::EndsWith("reconnecting in 100 milliseconds"));
    EXPECT_THAT(std::vector(warnings.begin() + 1, warnings.end() - 2),
                testing::Each(testing::AllOf(testing::StartsWith(client + "connection error"),
                                             testing::HasSubstr(agentPort.address() + "]: Connection refused"))));
    EXPECT_THAT(std::vector(warnings.end() - 2, warnings.end()),
                testing::ElementsAre(client + "connected to agent [" + agentPort.address() + "]",
                                     "WARN ==> [u1] subscribed again"));
}

TEST_F(Reconnect, SubscribesTheSessionAgainOnTheNewLink) {
    cutAndReturn();
    reply(agentSees(620001,
                    "'issue_type': '33101', 'fund_account': 'f1', 'client_id': 'c1', 'branch_no': '88',"
                    "'password': 'hush', 'noreport_flag': '1', 'op_station': 'desk'"));
    EXPECT_EQ(log.await("subscribed again"), "WARN ==> [u1] subscribed again");
}

TEST_F(Reconnect, ReportsOnTheNewLinkReachTheClient) {
    renew();
    push(620003, "{'entrust_no': 12}");
    EXPECT_THAT(report(), Has("{'push_type': 1, 'OrderSysID': '12'}"));
}

TEST_F(Reconnect, RenewalIsAnsweredToNoOne) {
    renew();
    expectOnlyTheAnswerTo("queryAccount", 338300);
}

TEST_F(Reconnect, FailedRenewalIsAWarningAndTheNextLinkTriesAgain) {
    cutAndReturn();
    refuse(agentSees(620001), "busy");
    EXPECT_EQ(log.await("subscribing again failed"), "WARN ==> [u1] subscribing again failed [20|busy]");
    cutAndReturn();
    agentSees(620001);
}

// Unlike the login's subscription, one that loses its link leaves the host's connection open.
TEST_F(Reconnect, RenewalThatLosesItsLinkLeavesTheHostsConnectionOpen) {
    cutAndReturn();
    agentSees(620001);
    cutAndReturn();
    EXPECT_THAT(log.await("subscribing again failed"),
                testing::StartsWith("WARN ==> [u1] subscribing again failed [1001|"));
    reply(agentSees(620001));
    log.await("subscribed again");
    expectOnlyTheAnswerTo("queryAccount", 338300);
}

} // namespace
} // namespace test
