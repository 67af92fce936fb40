/*
 * Checks the server's side of the link and the frame format: how frames are encoded, cut out of a
 * byte stream, refused, sent, held back and ended. The fixture runs a server on a service thread
 * of its own, and its handlers put arriving calls and ended connections into two inboxes. A Peer
 * plays the client, and greet() gives a test the server's connection to it. Tests therefore act on
 * one end and observe the other, and the inboxes carry results from the service thread to the
 * test's thread.
 */
#include "net/RPCServer.h"

#include <boost/asio/packaged_task.hpp>
#include <boost/asio/post.hpp>
#include <boost/endian/conversion.hpp>
#include <future>
#include <thread>

#include "net/NetManager.h"
#include "support/Documents.h"
#include "support/Inbox.h"
#include "support/Peer.h"
#include "utils/ServiceThread.h"

namespace test {
namespace {

using net::Frame;

// Writes the size as BSON does, lowest byte first: 261 gives the bytes 05 01 00 00. The size
// counts these four bytes too.
std::string lengthPrefix(std::size_t size) {
    std::string bytes(4, '\0');
    boost::endian::store_little_u32(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<std::uint32_t>(size));
    return bytes;
}

/// A call whose frame is `depth` documents deep, written by hand: a builder would recurse.
std::string deepCall(std::size_t depth) {
    // The frame is level 1 and its param level 2, so `depth` must be at least 2. Each further
    // level adds 8 bytes: a 4-byte prefix, the 3-byte header of field "a" and a terminator. For
    // depth 3 the param is 13 bytes: prefix 13, the header, prefix 5 and two zeros.
    std::string param;
    for (std::size_t level = depth - 2; level > 0; --level)
        param += lengthPrefix(5 + 8 * level) + std::string("\3a\0", 3);
    // The innermost document is empty and 5 bytes long. The zeros end it and all the documents
    // around it within the param, which makes depth - 1 of them.
    param += lengthPrefix(5) + std::string(depth - 1, '\0');

    // An encoded call ends with its param. Cutting 4 bytes in front drops the frame's length; the
    // 6 at the end are the empty param (5) and the frame's terminator. What remains stops right
    // after the name "param", where the deep one is attached.
    const std::string empty(Frame::call(1, "f", {}).encode().bytes());
    const std::string fields = empty.substr(4, empty.size() - 10) + param + '\0';
    return lengthPrefix(fields.size() + 4) + fields;
}

class RPCServerTest : public testing::Test {
protected:
    // The inboxes come first among the members, so they are destroyed last: the server's handlers
    // write to them from the service thread.
    Inbox<std::pair<net::NetConnectionPtr, Frame>> calls;
    Inbox<net::NetConnectionPtr> ended;
    utils::thread::ServiceThread thread;
    boost::shared_ptr<net::NetManager> manager = boost::make_shared<net::NetManager>(thread.service());
    net::RPCServer server{manager,
                          {"127.0.0.1:0", "", ""},
                          [this](const auto& connection, const Frame& call) {
                              // Pauses before the call is handed to the test. The other way round,
                              // the test could resume reading before the pause took place.
                              if (call.func == "hold")
                                  connection->pauseReading();
                              calls.put({connection, call});
                          },
                          [this](const auto& connection) { ended.put(connection); }};
    Peer client = Peer::connect(server.address());

    // The server's connection object is only to be had from a handler, so the client makes a call
    // and the test takes the connection that came with it.
    net::NetConnectionPtr greet() {
        client.send(Frame::call(1, "hello", {}));
        return calls.take().first;
    }
};

TEST(NetFrame, IsTheDocumentOfItsFields) {
    const auto body = doc("{'n': 1}");
    const auto error = doc("{'ErrorID': 7}");
    // The seq is a 64-bit integer even when small, so calls with different numbers have the same
    // length. The param comes last, which deepCall() relies on.
    EXPECT_THAT(Frame::call(1, "f", body).encode(), Is("{'type': 'call', 'seq': {'$numberLong': '1'}, 'func': 'f', "
                                                       "'param': {'n': 1}}"));
    EXPECT_THAT(Frame::answer(-2, body, error).encode(),
                Is("{'type': 'answer', 'seq': {'$numberLong': '-2'}, 'result': {'n': 1}, 'error': {'ErrorID': 7}}"));
    EXPECT_THAT(Frame::notification("push", {}).encode(), Is("{'type': 'notification', 'func': 'push', 'param': {}}"));
}

TEST_F(RPCServerTest, ReadsFramesThatArriveJoinedOrSplit) {
    std::string bytes;
    for (int seq = 1; seq <= 3; ++seq)
        bytes += Frame::call(seq, "f", doc("{'n': 1}")).encode().bytes();

    // The three frames are equally long, so two thirds of the bytes is where the third begins. Two
    // more bytes cut it in the middle of its 4-byte length prefix.
    const std::size_t intoThirdPrefix = bytes.size() / 3 * 2 + 2;
    client.sendBytes(bytes.substr(0, intoThirdPrefix));
    EXPECT_EQ(calls.take().second.seq, 1);
    EXPECT_EQ(calls.take().second.seq, 2);
    for (const char byte : bytes.substr(intoThirdPrefix))
        client.sendBytes({&byte, 1});
    EXPECT_THAT(calls.take().second.body, Is("{'n': 1}"));
}

TEST_F(RPCServerTest, ReadsLargeFramesAmongSmallOnesInAnyPieces) {
    const auto large = bson::BSONObjBuilder().append("s", std::string(3 << 20, 'x')).obj();
    std::string bytes;
    for (int seq = 1; seq <= 6; ++seq)
        bytes += Frame::call(seq, "f", seq % 3 == 0 ? large : doc("{'n': 1}")).encode().bytes();
    // The pieces grow as 1, 7, 49, 343, 2401, 16807 and then wrap, 117649 becoming 17646. The
    // modulus is prime, so a piece is never 0 and the loop always advances.
    for (std::size_t at = 0, piece = 1; at < bytes.size(); at += piece, piece = piece * 7 % 100003)
        client.sendBytes(std::string_view(bytes).substr(at, piece));

    std::vector<bson::BSONObj> bodies;
    for (int seq = 1; seq <= 6; ++seq) {
        const Frame call = calls.take().second;
        EXPECT_EQ(call.seq, seq);
        bodies.push_back(call.body);
    }
    // Each body is read where it arrived, and stays whole while later bytes come in.
    for (int seq = 1; seq <= 6; ++seq)
        EXPECT_TRUE(bodies[seq - 1].bytes() == (seq % 3 == 0 ? large : doc("{'n': 1}")).bytes()) << seq;
}

TEST_F(RPCServerTest, SendsWholeFramesFromManyThreadsEachInItsOrder) {
    constexpr int THREADS = 4;
    constexpr int FRAMES = 100;
    const auto connection = greet();
    // Each sender captures its own number by copy, as the loop variable changes while the threads
    // run.
    std::vector<std::thread> senders;
    for (int thread = 0; thread < THREADS; ++thread)
        senders.emplace_back([&, thread] {
            for (int number = 0; number < FRAMES; ++number) {
                // Some are larger than the socket takes at once.
                const std::string padding(number % 10 == 0 ? 1 << 20 : number * 100, 'x');
                net::RPCServer::sendNotification(
                    bson::BSONObjBuilder().append("t", thread).append("n", number).append("s", padding).obj(), "news",
                    connection, 0);
            }
        });
    // Frames of different threads may mix in any order, but those of one thread must arrive as 0,
    // 1, 2 and so on. next[t] is the number expected from thread t.
    std::vector<int> next(THREADS, 0);
    for (int count = 0; count < THREADS * FRAMES; ++count) {
        // Reads while the senders are still at work; they are joined only after all 400 frames
        // have arrived.
        const Frame frame = client.receive();
        const int thread = frame.body.getField("t").asInt32();
        EXPECT_EQ(frame.body.getField("n").asInt32(), next.at(thread)++);
    }
    for (std::thread& sender : senders)
        sender.join();
}

TEST_F(RPCServerTest, SendsEachFrameAsTheBytesOfItsDocument) {
    const auto connection = greet();
    // With its terminator this text is 301 bytes long, so its length field needs more than one
    // byte.
    const std::string longName(300, 'f');
    const auto error = bson::BSONObjBuilder().append("ErrorID", 7).append("ErrorMsg", longName).obj();
    for (const Frame& frame : {Frame::call(1, "f", doc("{'n': 1}")), Frame::call(2, longName, {}),
                               Frame::answer(-3, doc("{'n': 1}")), Frame::answer(4, {}, error),
                               Frame::notification("push", doc("{'n': 1}")), Frame::notification(longName, {})}) {
        // Compares raw bytes and not parsed documents, so a different field order or integer width
        // would show as well.
        connection->send(frame);
        EXPECT_EQ(client.receiveBytes(), std::string(frame.encode().bytes())) << frame.func;
    }
}

TEST_F(RPCServerTest, SendsWhatWasHandedOverBeforeItCloses) {
    const auto connection = greet();
    const auto large = bson::BSONObjBuilder().append("s", std::string(8 << 20, 'x')).obj();
    net::RPCServer::sendData(large, 1, connection, net::AnswerStatus::Ok, 0);
    net::RPCServer::sendData(doc("{'ok': true}"), 1, connection, net::AnswerStatus::Ok, 0);
    net::RPCServer::sendNotification(doc("{'n': 2}"), "news", connection, 0);
    // Asks for the close while the client has read nothing of the 8 MB answer. The three frames
    // handed over before it must still arrive, in their order.
    manager->removeConnection(connection);
    ended.take();
    // The connection has ended by now, so this answer must not reach the client, which sees the
    // end right after the notification.
    net::RPCServer::sendData({}, 2, connection, net::AnswerStatus::Ok, 0);

    EXPECT_TRUE(client.receive().body.bytes() == large.bytes());
    EXPECT_THAT(bson::BSONObj::fromBytes(*client.receiveBytes()),
                Is("{'type': 'answer', 'seq': {'$numberLong': '1'}, 'result': {'ok': true}, 'error': {}}"));
    EXPECT_THAT(bson::BSONObj::fromBytes(*client.receiveBytes()),
                Is("{'type': 'notification', 'func': 'news', 'param': {'n': 2}}"));
    EXPECT_TRUE(client.ends());
}

TEST_F(RPCServerTest, BadFrameClosesOnlyItsOwnConnection) {
    std::string overrun(Frame::call(1, "f", doc("{'s': 'text'}")).encode().bytes());
    // A BSON string's length stands in the 4 bytes before its text. Here it was 5, "text" and its
    // terminator; 100 points far beyond the document, while the frame's own length stays right.
    overrun[overrun.find("text") - 4] = 100;
    // An empty document takes 5 bytes, so a length of 4 is impossible. The two length cases send
    // nothing but the prefix: the server must refuse them without waiting for a body.
    const std::pair<const char*, std::string> cases[] = {
        {"too short", lengthPrefix(4)},
        {"too long", lengthPrefix(bson::BSONObj::MAX_SIZE + 1)},
        {"no terminator", lengthPrefix(5) + "x"},
        {"text runs past its document", overrun},
        {"no param", std::string(doc("{'type': 'call', 'seq': {'$numberLong': '1'}, 'func': 'f'}").bytes())},
        {"unknown type", std::string(doc("{'type': 'other'}").bytes())},
        {"one level too deep", deepCall(101)},
        {"deep enough to overflow a stack", deepCall(200000)},
    };
    for (const auto& [name, bytes] : cases) {
        const Peer offender = Peer::connect(server.address());
        offender.sendBytes(bytes);
        EXPECT_TRUE(offender.ends()) << name;
    }
    // None of the refused frames may have reached the call handler.
    EXPECT_TRUE(calls.empty());
    // The fixture's client was connected all along and must still be served. Its call is 100
    // levels deep, which is accepted, while 101 was refused above.
    client.sendBytes(deepCall(100));
    EXPECT_EQ(calls.take().second.func, "f");
}

// The reason goes into the log line of the closed connection.
TEST(Frame, RefusesAnEnvelopeForTheFaultItMeetsFirst) {
    // The table fixes the order of the checks. The type comes first; then a call is checked for
    // param, func and seq, an answer for error, result and seq, and a notification for param and
    // func. So a call whose func and param are both 3 is refused for its param. A missing object
    // gives the same message as one of the wrong type.
    const std::pair<const char*, const char*> cases[] = {
        {"{}", "frame lacks type"},
        {"{'type': 3}", "invalid parameter: expected a string (type)"},
        {"{'type': 'other'}", "frame of unknown type"},
        {"{'type': 'call'}", "invalid parameter: expected an object (param)"},
        {"{'type': 'call', 'param': {}}", "frame lacks func"},
        {"{'type': 'call', 'func': 'f', 'param': {}}", "frame lacks seq"},
        {"{'type': 'call', 'seq': 1, 'func': 'f', 'param': {}}", "invalid parameter: expected a 64-bit integer (seq)"},
        {"{'type': 'call', 'seq': 'x', 'func': 3, 'param': 3}", "invalid parameter: expected an object (param)"},
        {"{'type': 'call', 'seq': 'x', 'func': 3, 'param': {}}", "invalid parameter: expected a string (func)"},
        {"{'type': 'call', 'seq': {'$numberLong': '1'}, 'func': 'f', 'param': 3, 'param': {}}",
         "invalid parameter: expected an object (param)"},
        {"{'type': 'call', 'seq': {'$numberLong': '1'}, 'func': 'f', 'param': []}",
         "invalid parameter: expected an object (param)"},
        {"{'type': 'answer'}", "invalid parameter: expected an object (error)"},
        {"{'type': 'answer', 'error': {}}", "invalid parameter: expected an object (result)"},
        {"{'type': 'answer', 'seq': 'x', 'result': 1, 'error': 1}", "invalid parameter: expected an object (error)"},
        {"{'type': 'answer', 'result': {}, 'error': {}}", "frame lacks seq"},
        {"{'type': 'notification'}", "invalid parameter: expected an object (param)"},
        {"{'type': 'notification', 'param': {}}", "frame lacks func"},
    };
    for (const auto& [json, reason] : cases)
        EXPECT_THAT([&] { Frame::decode(doc(json)); }, testing::ThrowsMessage<std::invalid_argument>(reason)) << json;
}

TEST(Frame, ReadsTheFirstFieldOfEachName) {
    // The seq stands before the type, so the fields are found by name and not by place. The later
    // 'seq', 'result' and 'type' would be refused or change the frame if they were read instead of
    // the first ones.
    const Frame frame =
        Frame::decode(doc("{'seq': {'$numberLong': '7'}, 'type': 'answer', 'error': {'e': 1}, "
                          "'result': {'r': 1}, 'seq': 'x', 'result': 2, 'type': 'call'}"));
    EXPECT_EQ(frame.type, Frame::Type::Answer);
    EXPECT_EQ(frame.seq, 7);
    EXPECT_THAT(frame.body, Is("{'r': 1}"));
    EXPECT_THAT(frame.error, Is("{'e': 1}"));
}

TEST_F(RPCServerTest, HandsOnNothingWhilePausedAndThenWhatItHadReadFirst) {
    std::string bytes;
    for (const char* func : {"hold", "second", "third"})
        bytes += Frame::call(1, func, {}).encode().bytes();
    client.sendBytes(bytes);
    const auto connection = calls.take().first;
    // Unpaused, the frames that came with the first would have been handed on before this.
    boost::asio::post(*thread.service(), std::packaged_task<void()>([] {})).get();
    EXPECT_TRUE(calls.empty());

    connection->resumeReading();
    EXPECT_EQ(calls.take().second.func, "second");
    EXPECT_EQ(calls.take().second.func, "third");
    // Shows that new bytes are read again too, not only the frames held back during the pause.
    client.send(Frame::call(2, "fourth", {}));
    EXPECT_EQ(calls.take().second.func, "fourth");
}

TEST_F(RPCServerTest, TellsWhenAFrameHasGoneOut) {
    const auto connection = greet();
    Inbox<int> written;
    // More than the kernel holds for a peer that has not read yet.
    const auto large = bson::BSONObjBuilder().append("s", std::string(32 << 20, 'x')).obj();
    connection->send(Frame::notification("news", large), [&] { written.put(1); });
    // Gives the service thread time to attempt the send, so that a handler called too early would
    // already have left its mark.
    boost::asio::post(*thread.service(), std::packaged_task<void()>([] {})).get();
    EXPECT_TRUE(written.empty());

    // Reading the frame makes room for the rest of it, and only then may the handler run.
    EXPECT_EQ(client.receive().func, "news");
    EXPECT_EQ(written.take(), 1);
}

TEST_F(RPCServerTest, ClosesAPeerThatStopsReading) {
    const auto connection = greet();
    const auto chunk = bson::BSONObjBuilder().append("s", std::string(15 << 20, 'x')).obj();
    // The client never reads, so up to 300 MB would pile up for it. The server has to give up the
    // connection at some point before that.
    for (int i = 0; i < 20; ++i)
        net::RPCServer::sendNotification(chunk, "news", connection, 0);
    EXPECT_EQ(ended.take(), connection);
}

TEST_F(RPCServerTest, NamesAnAddressItCannotUse) {
    // The three addresses fail in different ways: the first is in use by the fixture's server, the
    // second has no port, and the third has a port above 65535.
    for (const std::string& address : {server.address(), std::string("localhost"), std::string("localhost:70000")})
        EXPECT_THAT(
            [&] {
                net::RPCServer(manager, {address, "", ""}, {}, {});
            },
            testing::ThrowsMessage<std::exception>(testing::HasSubstr("[" + address + "]")));
}

/// Counts how it is ended; nothing else happens on it.
struct CountedEnds : net::NetConnection {
    const std::string& ip() const override { return address; }
    std::uint16_t port() const override { return 1; }
    void start(FrameHandler, EndHandler) override {}
    void send(const Frame&) override {}
    void send(const Frame&, WrittenHandler) override {}
    void close() override { ++closes; }
    void abort() override { ++aborts; }
    void pauseReading() override {}
    void resumeReading() override {}

    // A member, because ip() returns a reference to it.
    const std::string address = "127.0.0.1";
    int closes = 0;
    int aborts = 0;
};

// A closed connection lingers while its peer keeps its side open, and a stop must not wait for that.
TEST(NetManager, EndsTheConnectionsThatAreClosingToo) {
    net::NetManager manager(boost::make_shared<boost::asio::io_service>());
    const auto open = boost::make_shared<CountedEnds>();
    const auto closing = boost::make_shared<CountedEnds>();
    manager.addConnection(open);
    manager.addConnection(closing);
    // Closes the connection, but the manager must still know it: the next line has to abort it as
    // well.
    manager.removeConnection(closing);
    manager.abortConnections();
    EXPECT_EQ(open->aborts, 1);
    EXPECT_EQ(closing->closes, 1);
    EXPECT_EQ(closing->aborts, 1);

    // The manager has let go of the connections it aborted, so a second stop does not abort them
    // again.
    manager.abortConnections();
    EXPECT_EQ(closing->aborts, 1);
}

} // namespace
} // namespace test
