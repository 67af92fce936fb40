/*
 * Runs the client program and plays the host it connects to: lines typed into the client arrive
 * here as frames, and frames sent back come out as lines of JSON. The set-up leaves each test with
 * an accepted link, and the tests then check the frames, the printed lines, the errors or the exit
 * status.
 */
#include "bson/Json.h"
#include "support/Documents.h"
#include "support/Peer.h"
#include "support/Process.h"

namespace test {
namespace {

using testing::HasSubstr;

class Client : public testing::Test {
protected:
    Port hostPort;
    // Optional because the client can start only after `hostPort` listens, as it connects to the
    // address it is given.
    std::optional<Process> client;
    Peer host;

    void SetUp() override {
        hostPort.listen();
        client.emplace(std::vector<std::string>{CLIENT_FILE, "--connect", hostPort.address()});
        host = hostPort.accept();
    }

    bson::BSONObj printed() { return bson::fromJson(client->outputLine().value()); }
};

TEST_F(Client, NamesABadLineWithoutShowingItAndSkipsIt) {
    for (const char* line : {"# a comment", "", R"(login {"password": hush})", R"(order {"volume": 2})"})
        client->type(line);
    EXPECT_THAT(client->errorLine().value(), testing::AllOf(HasSubstr("line 3"), testing::Not(HasSubstr("hush"))));
    EXPECT_THAT(host.receive().encode(), Has("{'func': 'order', 'param': {'volume': 2}}"));
}

TEST_F(Client, PrintsFramesAsTheyCome) {
    for (const char* line : {R"(order {"volume": 2})", "logout"})
        client->type(line);
    host.receive();
    host.send(net::Frame::answer(1, inGbk(doc("{'ErrorMsg': '资金不足'}"))));
    EXPECT_THAT(printed(), Has("{'seq': 1, 'result': {'ErrorMsg': '资金不足'}}"));
    EXPECT_EQ(host.receive().func, "logout");
    host.send(net::Frame::answer(2, {}));
    EXPECT_THAT(printed(), Has("{'seq': 2}"));

    host.send(net::Frame::notification("pushRaw", {}));
    EXPECT_THAT(printed(), Has("{'type': 'notification', 'func': 'pushRaw'}"));
}

TEST_F(Client, EndsCleanlyWithItsInput) {
    client->endInput();
    EXPECT_EQ(client->wait(), 0);
    EXPECT_EQ(client->errorLine(), std::nullopt);
}

TEST_F(Client, FailsWhenTheLinkEndsBeforeAnAnswer) {
    client->type("queryAccount");
    // Closing only after the call has arrived leaves it surely unanswered.
    host.receive();
    host.close();
    EXPECT_EQ(client->wait(), 1);
    EXPECT_THAT(client->errorLine().value(), HasSubstr("connection ended"));
}

} // namespace
} // namespace test
