/*
 * Drives a net::RPCClient over a socket against a peer that the test plays by hand, and checks
 * what its callbacks report. connect() listens on the port, opens the link through open() and
 * returns the accepted Peer, from which a test reads calls and to which it sends frames. Callbacks
 * made by tagged() run apart from the test's thread and put their outcome into one shared Inbox,
 * from which the test takes them in the order it expects. TearDown() wants that inbox empty, so a
 * test must take each outcome that its steps bring about.
 */
#include "net/RPCClient.h"

#include "net/Address.h"
#include "net/NetManager.h"
#include "net/RPCServer.h"
#include "support/Documents.h"
#include "support/Inbox.h"
#include "support/Peer.h"
#include "support/RunOn.h"
#include "support/TempDir.h"
#include "utils/ServiceThread.h"

namespace test {
namespace {

using net::Frame;
using testing::HasSubstr;

class RPCClientTest : public testing::Test {
protected:
    using Timeout = net::RPCClientConfig::Timeout;
    /// A timeout that no test waits out, and one that a test waits for.
    static constexpr Timeout LONG = std::chrono::seconds(30);
    static constexpr Timeout SHORT = std::chrono::milliseconds(30);

    struct Outcome {
        std::string tag;
        bson::BSONObj result;
        bson::BSONObj error;
    };

    Inbox<Outcome> outcomes;
    Port port;
    Peer agent; // outlives the client, which would otherwise report a lost link
    // Declared before the client, so it is destroyed after it: the client works on this thread's
    // service.
    utils::thread::ServiceThread thread;
    // Optional so that TearDown() can end it before the thread. The address given here is replaced
    // before the first subscription, by setConfig() in open() or by setAddress().
    std::optional<net::RPCClient> client{std::in_place, thread.service(), "0.0.0.0", 59200};

    // Whatever a test did not take is a callback that ran once too often.
    void TearDown() override {
        // The order matters: with the client gone and the thread finished, no callback can still
        // add an outcome after the check below.
        client.reset();
        thread.finish();
        EXPECT_TRUE(outcomes.empty());
    }

    net::RPCClient::Callback tagged(const std::string& tag) {
        return [this, tag](const auto& result, const auto& error, bool) { outcomes.put({tag, result, error}); };
    }

    /// Why the link could not be opened; empty when it is up.
    std::string open(const net::RPCClientConfig& config) {
        // subscribe() reports failure by throwing a document and success by returning. The "link"
        // callback stays registered after that and runs when the link is lost.
        client->setConfig(config);
        std::int64_t id = 0;
        try {
            client->subscribe(net::CONNECT_FUNC, {}, tagged("link"), id);
            return {};
        } catch (const bson::BSONObj& error) {
            return textAt(error, "ErrorMsg");
        }
    }

    Peer connect(Timeout requestTimeout = LONG) {
        // The port must listen before the client connects. The system completes a TCP connection
        // to a listening socket by itself, so accept() can follow once open() has returned.
        port.listen();
        EXPECT_EQ(open({port.address(), false, "", LONG, requestTimeout}), "");
        return port.accept();
    }

    void call(const std::string& tag) { client->emitRequest("f", doc("{'n': 1}"), tagged(tag), 0); }

    void expectError(const std::string& tag, int id) {
        const Outcome outcome = outcomes.take();
        EXPECT_EQ(outcome.tag, tag);
        EXPECT_THAT(outcome.error, Has("{'ErrorID': " + std::to_string(id) + "}"));
    }

    /// Loses the link while a call is open, and takes the two failures that this brings.
    void loseLink() {
        agent = connect();
        call("open");
        // Waits until the call has reached the agent, so that it is surely open when the link
        // goes; closing earlier could lose the race with the send.
        agent.receive();
        agent.close();
        outcomes.take();
        outcomes.take();
    }
};

TEST_F(RPCClientTest, MatchesAnswersToCallsOnceEach) {
    agent = connect();
    call("first");
    call("second");
    const Frame first = agent.receive();
    const Frame second = agent.receive();
    EXPECT_THAT(first.body, Is("{'n': 1}"));

    // The answers come in reverse order, so only their seq can match them to the calls. The
    // repeated answer must be dropped: if it ran the callback again, expectError("first", 7) would
    // meet the tag "second" instead.
    agent.send(Frame::answer(second.seq, doc("{'r': 2}")));
    agent.send(Frame::answer(second.seq, doc("{'r': 'again'}")));
    agent.send(Frame::answer(first.seq, {}, doc("{'ErrorID': 7, 'ErrorMsg': 'no'}")));

    EXPECT_THAT(outcomes.take().result, Is("{'r': 2}"));
    expectError("first", 7);
}

TEST_F(RPCClientTest, PassesNotificationsOn) {
    // Set before connecting, so that it is in place when the first frame arrives. The method name
    // travels in the outcome's tag.
    client->setNotificationFunc([&](std::string method, bson::BSONObj body) { outcomes.put({method, body, {}}); });
    agent = connect();
    agent.send(Frame::notification("news", {}));
    EXPECT_EQ(outcomes.take().tag, "news");
}

TEST_F(RPCClientTest, TimesOutAndDropsTheLateAnswer) {
    agent = connect(SHORT);
    call("slow");
    expectError("slow", net::ERR_TIMED_OUT);

    // The receive() here reads the "slow" call, which has already failed at the client, so this
    // answer finds no open call. Had it run the callback again, the last take() would yield "slow"
    // and not "next".
    agent.send(Frame::answer(agent.receive().seq, {}));
    call("next");
    agent.send(Frame::answer(agent.receive().seq, {}));
    EXPECT_EQ(outcomes.take().tag, "next");
}

TEST_F(RPCClientTest, LostLinkFailsTheOpenCallsAndTheLink) {
    agent = connect();
    call("open");
    agent.receive();
    agent.close();
    // The order is part of the check: open calls fail first, then the link's own callback runs.
    expectError("open", net::ERR_NO_LINK);
    expectError("link", net::ERR_NO_LINK);
}

TEST_F(RPCClientTest, CallWithoutALinkFailsAtOnce) {
    loseLink();
    call("without link");
    expectError("without link", net::ERR_NO_LINK);
}

TEST_F(RPCClientTest, CallOnTheClientsOwnThreadGoesOutAtOnceAndFailsOnlyAfterTheCall) {
    agent = connect();
    // True only while emitRequest() is running. A callback that ran within it would be tagged
    // "inside the call" and fail the check of its tag.
    bool calling = false;
    // The agent reads the call while the step still holds the client's thread, where a posted call would wait.
    const auto call = [&](const std::string& tag, Frame* sent) {
        runOn(*thread.service(), [&] {
            calling = true;
            // Holds its own copy of the tag, because it runs after `call` has returned.
            const auto record = [&, tag](const auto&, const auto& error, bool) {
                outcomes.put({calling ? "inside the call" : tag, {}, error});
            };
            client->emitRequest("f", {}, record, 0);
            calling = false;
            if (sent)
                *sent = agent.receive();
        });
    };
    Frame sent;
    call("answered", &sent);
    agent.send(Frame::answer(sent.seq, {}));
    EXPECT_EQ(outcomes.take().tag, "answered");

    agent.close();
    // Taking this first makes sure that the client has noticed the loss before the next call is
    // made.
    expectError("link", net::ERR_NO_LINK);
    call("without link", nullptr);
    expectError("without link", net::ERR_NO_LINK);
}

TEST_F(RPCClientTest, ConnectsAgainAfterALostLink) {
    loseLink();
    // The port still listens and the client keeps its configuration. Unlike subscribe(), this call
    // reports success through the callback, with an empty error.
    client->emitSubscribe(net::CONNECT_FUNC, {}, tagged("again"));
    agent = port.accept();
    EXPECT_TRUE(outcomes.take().error.isEmpty());
}

TEST_F(RPCClientTest, DestroyEndsTheLink) {
    agent = connect();
    // A link ended on purpose is not reported as lost: a "link" outcome would make TearDown()
    // fail.
    client->destroy();
    EXPECT_TRUE(agent.ends());
}

TEST_F(RPCClientTest, DisconnectFailsOpenCallsAndReleasesEveryCallback) {
    // Both callbacks below hold a copy of the token. Once the test drops its own, the watcher
    // expires only when the client has released both.
    auto token = std::make_shared<int>();
    const std::weak_ptr<int> watcher = token;
    port.listen();
    client->setAddress(port.address());
    client->setNotificationFunc([token](auto, auto) {});
    client->emitSubscribe(net::CONNECT_FUNC, {}, [this, token](auto, auto, bool) { outcomes.put({"up", {}, {}}); });
    token.reset();
    agent = port.accept();
    outcomes.take();
    call("open");
    agent.receive();

    client->emitSubscribe(net::DISCONNECT_FUNC, {}, {});
    expectError("open", net::ERR_NO_LINK);
    EXPECT_TRUE(agent.ends());
    EXPECT_TRUE(watcher.expired());
}

TEST_F(RPCClientTest, FailedAttemptSaysWhy) {
    // Nothing listens on the port yet, so the system refuses the connection.
    EXPECT_THAT(open({port.address(), false, "", LONG, LONG}), HasSubstr("refused"));
    EXPECT_THAT(open({"agent.example", false, "", LONG, LONG}),
                HasSubstr("[agent.example] is not of the form host:port"));
    port.listen();
    // The TCP connection succeeds, but nobody answers the TLS handshake, so the short connection
    // timeout has to cover that step too.
    EXPECT_THAT(open({port.address(), true, "", SHORT, LONG}), HasSubstr("timed out"));
}

TEST_F(RPCClientTest, TlsNeedsTheRightAuthorityAndTheRightName) {
    const TempDir dir;
    dir.makeCertificate("by-ip", "IP:127.0.0.1");
    dir.makeCertificate("by-name", "DNS:localhost");
    // The third and fourth cases fail on the authority, the last two on the name: the certificate
    // is trusted but was made for the other host. An empty `trusted` passes no authority file.
    const struct {
        std::string served, trusted, host;
        bool accepted;
    } cases[] = {
        {"by-ip", "by-ip", "127.0.0.1", true},    {"by-name", "by-name", "localhost", true},
        {"by-ip", "by-name", "127.0.0.1", false}, {"by-ip", "", "127.0.0.1", false},
        {"by-ip", "by-ip", "localhost", false},   {"by-name", "by-name", "127.0.0.1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.served + " trusting [" + c.trusted + "] at " + c.host);
        // Port 0 lets the system choose a free port, which address() then tells. The server
        // returns each call's body as its result.
        const net::RPCServer echo(
            boost::make_shared<net::NetManager>(thread.service()),
            {"127.0.0.1:0", dir.path(c.served + ".crt"), dir.path(c.served + ".key")},
            [](const auto& link, const Frame& call) { link->send(Frame::answer(call.seq, call.body)); },
            [](const auto&) {});
        const net::Address address{c.host, net::Address::parse(echo.address()).port};

        const auto failure =
            open({address.toString(), true, c.trusted.empty() ? "" : dir.path(c.trusted + ".crt"), LONG, LONG});
        if (c.accepted) {
            // Ends the test on failure, since the call below needs a link.
            ASSERT_EQ(failure, "");
            call("secret");
            EXPECT_THAT(outcomes.take().result, Is("{'n': 1}"));
            // Ends the link before `echo` goes out of scope; otherwise the server's end would
            // bring a "link" outcome. The next case opens the same client again.
            client->destroy();
        } else {
            EXPECT_THAT(failure, HasSubstr("certificate verify failed"));
        }
    }
}

} // namespace
} // namespace test
