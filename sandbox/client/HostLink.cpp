/*
 * Opens a connection on its own service thread and shares its progress with the main thread
 * through a State under a mutex. Incoming frames are printed, and answers to the latest call are
 * counted for whoever waits on them.
 */
#include "HostLink.h"

#include <boost/asio/post.hpp>

#include "bson/Json.h"
#include "utils/Encoding.h"

namespace sandbox {

HostLink::HostLink(const std::string& address, const Console& console) : console_(console) {
    net::RPCClientConfig config;
    config.address = address;
    attempt_ = net::Connector::connect(thread_.service(), config, [this](const auto& connection, const auto& failure) {
        update([&](State& state) {
            state.connection = connection;
            state.failure = failure;
        });
        if (connection)
            connection->start([this](const net::Frame& frame) { onFrame(frame); },
                              [this](const std::string& reason) {
                                  update([&](State& state) { state.failure = "connection ended: " + reason; });
                              });
    });
}

HostLink::~HostLink() {
    // Posted to the service's thread, where the connection's callbacks run too.
    boost::asio::post(*thread_.service(), [this] {
        attempt_->cancel();
        if (const auto connection = state().connection)
            connection->abort();
    });
    thread_.finish();
}

// Returns a copy, which the caller can examine while the other thread goes on.
HostLink::State HostLink::state() const {
    const std::lock_guard lock(mutex_);
    return state_;
}

void HostLink::call(const std::string& func, const bson::BSONObj& params) {
    const std::lock_guard lock(mutex_);
    // The count is reset and the number raised under one lock, so a quick answer can't slip in
    // between. Needs an open connection.
    state_.answers = 0;
    state_.connection->send(net::Frame::call(++state_.seq, func, params));
}

void HostLink::onFrame(const net::Frame& frame) {
    std::cout << bson::toJson(frame.encode(), utils::gbk2utf8) << std::endl;
    update([&](State& state) {
        // Reports and answers to earlier calls are printed but not counted.
        if (frame.type != net::Frame::Type::Answer || frame.seq != state.seq)
            return;
        const auto success = frame.body.getField("success");
        state.succeeded = success.type() == bson::BSONType::Bool && success.asBool();
        ++state.answers;
    });
}

void HostLink::update(const std::function<void(State&)>& change) {
    const std::lock_guard lock(mutex_);
    change(state_);
    // Wakes the console even if nothing changed, so a waiter must check its condition again.
    console_.wake();
}

} // namespace sandbox
