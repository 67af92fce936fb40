#include <boost/make_shared.hpp>

#include "Distributor.h"
#include "SessionManager.h"
#include "ToyBroker.h"
#include "net/RPCServer.h"
#include "support/Documents.h"
#include "support/LogCapture.h"
#include "support/Thrown.h"

namespace test {
namespace {

using namespace broker;

SessionPtr sessionOf(const std::string& name, int id = 1) {
    const auto session = boost::make_shared<toy::NamedSession>();
    session->init(doc("{'userName': '" + name + "'}"));
    session->setId(id);
    return session;
}

/// Keeps what is sent to it.
struct Connection : net::NetConnection {
    const std::string& ip() const override { return address; }
    std::uint16_t port() const override { return 1; }
    void start(FrameHandler, EndHandler) override {}
    void send(const net::Frame& frame) override { sent.push_back(frame.func); }
    void close() override {}
    void abort() override {}
    void send(const net::Frame& frame, WrittenHandler onWritten) override {
        send(frame);
        onWritten();
    }
    void pauseReading() override {}
    void resumeReading() override {}

    const std::string address = "127.0.0.1";
    std::vector<std::string> sent;
};

const uni_field DEAL_ASKED[] = {{"exchangeType", "", UNI_CHAR, UNI_OPTIONAL}};
const uni_func DEAL = {"deal", DEAL_ASKED, {}, false, '1'};

BaseReq dealRequest(const std::string& params) {
    BaseReq request(boost::make_shared<CommonReqContent>(), 1, nullptr, sessionOf("u"), "deal");
    const auto func = boost::make_shared<platform_func>();
    func->func_no = 5;
    func->is_multi = true;
    request.platformFunc = func;
    request.unityReq = boost::make_shared<unity_req>(&DEAL, doc(params));
    for (const auto& [name, value] : {std::pair{"e", "5"}, {"a", ""}, {"b", "2"}, {"c", ""}, {"password", "hush"}})
        request.content->add_param(boost::make_shared<toy::Field>(name), value);
    return request;
}

/// A "deal" whose "e" is added again, whose "c" is set, and whose absent "f" is set.
BaseReq changedDealRequest() {
    BaseReq request = dealRequest("{}");
    request.content->add_param(boost::make_shared<toy::Field>("e"), "4");
    request.content->set_value("f", "6");
    request.content->set_value("c", "3");
    return request;
}

TEST(Packet, RequestSendsTheFieldsThatHaveValues) {
    const BaseReq request = changedDealRequest();
    EXPECT_EQ(request.content->get_value("f"), "");
    EXPECT_THAT(request.encode(),
                Is("{'func': 'deal', 'client_tag': 'u', 'is_query': false, 'is_multi': true, 'func_no': 5,"
                   "'func_type': 49, 'exch_type': 48, 'param': ["
                   "{'name': 'b', 'type': 'C9', 'value': '2'}, {'name': 'c', 'type': 'C9', 'value': '3'},"
                   "{'name': 'e', 'type': 'C9', 'value': '4'}, {'name': 'password', 'type': 'C9', 'value': 'hush'}]}"));
}

TEST(Packet, RequestLogsTheFieldsThatAreNotHidden) {
    EXPECT_THAT(changedDealRequest().to_string(),
                testing::EndsWith("exch_type: 48 }, param: [a: ; b: 2; c: 3; e: 4; ]"));
}

TEST(Packet, RequestTakesItsExchangeTypeFromTheHostWhenItCanReadIt) {
    const LogCapture log("DEBUG");
    EXPECT_THAT(dealRequest("{'exchangeType': 'F'}").encode(), Has("{'exch_type': 70}"));
    EXPECT_THAT(dealRequest("{'exchangeType': {}}").encode(), Has("{'exch_type': 48}"));
    EXPECT_THAT(log.lines("DEBUG"), testing::Contains("DEBUG undef value type of field [exchangeType]"));
}

// No one waits for a push, so one that cannot be read is only told of, at the host's default level.
TEST(Packet, PushKeepsTheRecordsThatCanBeRead) {
    const LogCapture log("INFO");
    toy::Message push;
    push.decode(doc("{'func_id': '7', 'account': 12, 'records': [{'text': 'a'}, 5, {'text': 'c'}, ['d']]}"));
    EXPECT_EQ(push.funcNo, 7);
    EXPECT_EQ(push.account, "12");
    EXPECT_EQ(push.records.size(), 2u);
    EXPECT_THAT(log.lines("decode msg record error"),
                testing::ElementsAre(
                    "WARN decode msg record error, func_id: 7, account: 12, it is not a document, record: 1: 5",
                    "WARN decode msg record error, func_id: 7, account: 12, it is not a document, record: 3: [ "
                    "\"d\" ]"));
}

TEST(Packet, PushWhoseRecordsAreNoListHasNone) {
    const LogCapture log("INFO");
    toy::Message listless;
    listless.decode(doc("{'func_id': 7, 'account': 'u', 'records': {'0': {'text': 'a'}}}"));
    EXPECT_TRUE(listless.records.empty());
    EXPECT_THAT(log.lines("decode msg record error"),
                testing::ElementsAre(testing::StartsWith(
                    "WARN decode msg record error, func_id: 7, account: u, records are no list: ")));
}

TEST(Packet, PushWithoutAnAccountCannotBeDecoded) {
    EXPECT_EQ(thrownText([] { toy::Message().decode(doc("{'func_id': 7}")); }), "value of field [account] not found");
}

// A request may meet its end twice, as when a failure follows its answer: the host hears of it once, and never of a
// call that the module made by itself.
TEST(Packet, AnswerIsClaimedOnceAndNeverForACallThatAnswersNobody) {
    Packet alone;
    EXPECT_TRUE(alone.claimAnswer());
    EXPECT_FALSE(alone.claimAnswer());

    Packet own(sessionOf("u"), HostAnswer::None);
    EXPECT_FALSE(own.claimAnswer());

    const auto grouped = boost::make_shared<Packet>();
    const auto other = boost::make_shared<Packet>();
    const auto group = boost::make_shared<Distributor>("f", false);
    group->addPacket(grouped);
    group->addPacket(other);
    EXPECT_TRUE(other->claimAnswer());
    EXPECT_FALSE(grouped->claimAnswer());
}

TEST(SessionManager, KeepsOneSessionForEachConnection) {
    const LogCapture log;
    SessionManager sessions;
    const auto link = boost::make_shared<Connection>();
    const auto address = std::to_string(reinterpret_cast<std::intptr_t>(link.get()));
    sessions.add(link, sessionOf("a", 1));
    sessions.add(link, sessionOf("b", 2));
    EXPECT_EQ(sessions.find(link)->getUserName(), "b");
    EXPECT_FALSE(sessions.findAccountData("b"));
    EXPECT_THAT(log.lines(">>>"),
                testing::ElementsAre("INFO >>> add session [1-a] from connection [" + address + "], size: 0",
                                     "INFO >>> add session [2-b] from connection [" + address + "], size: 1",
                                     "INFO >>> destory session [1-a]"));
}

TEST(SessionManager, BroadcastsToTheConnectionsOfItsSessions) {
    SessionManager sessions;
    const auto link = boost::make_shared<Connection>();
    sessions.add(link, sessionOf("a"));
    sessions.broadcast("pushMarketStatus", {});
    EXPECT_THAT(link->sent, testing::ElementsAre("pushMarketStatus"));
}

TEST(SessionManager, RemovesASessionOnceAndThenFindsNone) {
    SessionManager sessions;
    const auto link = boost::make_shared<Connection>();
    sessions.add(link, sessionOf("a"));
    const LogCapture log;
    sessions.remove(link);
    sessions.remove(link);
    EXPECT_THAT(log.lines(">>>"),
                testing::ElementsAre("INFO >>> remove session [1-a]", "INFO >>> destory session [1-a]",
                                     "INFO >>> current session size: 0"));
    EXPECT_THROW(
        {
            try {
                sessions.find(link);
            } catch (const ErrorPair& error) {
                EXPECT_EQ(error, ErrorPair(ERR_SESSION_NOT_FOUND, "session not found"));
                throw;
            }
        },
        ErrorPair);
}

} // namespace
} // namespace test
