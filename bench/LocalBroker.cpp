/*
 * Drives the real broker on the calling thread by replacing both its links. `ask` stores the
 * agent's results, hands the request to the broker and polls the io_service. Client::request then
 * keeps each encoded call and feeds the next stored result to onResponse, while Connection::send
 * keeps the broker's answer in lastAnswer_.
 */
#include "LocalBroker.h"

#include <boost/make_shared.hpp>

#include "Measure.h"
#include "Samples.h"
#include "UfxGatewayClient.h"
#include "support/TempDir.h"

namespace bench {

/// The real client less its link.
class LocalBroker::Client : public broker::ufx::UfxGatewayClient {
public:
    // With no link, it never waits to reconnect.
    Client(const std::string& name, LocalBroker& owner) : UfxGatewayClient(name, {}), owner_(owner) {
        // Shared with the broker, so that handlers posted here run in the poll of `ask`.
        ioService = owner.ioService;
    }

    void init(const broker::ConfigurationPtr&) override {}
    void start(bool) override {}
    void stop() override {}
    void destroy() override {}

    void request(const broker::PacketPtr& packet) override {
        owner_.lastCall_ = packet->request->encode();
        ++owner_.callCount_;
        if (owner_.results_.empty())
            return;
        // Taken off the list before onResponse, which may lead to the next request and must find
        // the next result in front.
        const bson::BSONObj result = owner_.results_.front();
        owner_.results_.erase(owner_.results_.begin());
        onResponse(result, {}, packet);
    }

private:
    LocalBroker& owner_;
};

/// Keeps the last document that was sent on it.
class LocalBroker::Connection : public net::NetConnection {
public:
    explicit Connection(bson::BSONObj& last) : last_(last) {}

    const std::string& ip() const override { return ip_; }
    std::uint16_t port() const override { return 0; }
    void start(FrameHandler, EndHandler) override {}
    void send(const net::Frame& frame) override { last_ = frame.body; }
    void close() override {}
    void abort() override {}
    void send(const net::Frame& frame, WrittenHandler onWritten) override {
        send(frame);
        onWritten();
    }
    void pauseReading() override {}
    void resumeReading() override {}

private:
    const std::string ip_ = "127.0.0.1";
    bson::BSONObj& last_;
};

LocalBroker::LocalBroker(const broker::BrokerKey& key, const std::string& account)
    : UfxBroker(key), connection_(boost::make_shared<Connection>(lastAnswer_)) {
    constexpr std::size_t LOGIN_CALLS = 3;
    // Needed before a client is made, as Client copies the pointer in its constructor.
    ioService = boost::make_shared<boost::asio::io_service>();
    const test::TempDir dir;
    require(init(boost::make_shared<utils::Configuration>(dir.write("host.ini", hostSettings("127.0.0.1:1")))),
            "the broker starts");
    ask("login", loginParams(account), std::vector(LOGIN_CALLS, loginResult(account)));
    require(succeeded(lastAnswer_) && callCount_ == LOGIN_CALLS, "the login succeeds");
}

void LocalBroker::ask(const std::string& func, const bson::BSONObj& params, std::vector<bson::BSONObj> results) {
    // Results left over from an earlier call are dropped here.
    results_ = std::move(results);
    doRequest(func, params, ++seq_, connection_);
    // A poll that runs out of work leaves the service stopped, and without the restart the next
    // poll would return at once.
    ioService->restart();
    ioService->poll();
}

broker::BaseClientPtr LocalBroker::createClient(const std::string& name) {
    return boost::make_shared<Client>(name, *this);
}

} // namespace bench
