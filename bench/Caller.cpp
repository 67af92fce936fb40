/*
 * Makes blocking calls over one link, one at a time, and throws when a frame is not the one
 * expected.
 */
#include "Caller.h"

#include "Measure.h"
#include "Samples.h"

namespace bench {

Caller Caller::loggedIn(const std::string& address, const std::string& account) {
    Caller caller(address);
    require(succeeded(caller.call("login", loginParams(account)).result), "the login succeeds");
    // The login brings a second frame, for the subscription. Left unread, it would be taken for
    // the answer to the next call.
    require(succeeded(caller.peer_.receive().body), "the subscription succeeds");
    return caller;
}

Caller::Reply Caller::call(const std::string& func, const bson::BSONObj& params) {
    const bson::BSONObj request = net::Frame::call(++seq_, func, params).encode();
    std::optional<std::string> bytes;
    // Only sending and receiving are timed; encoding comes before and decoding after.
    const double microseconds = timed([&] {
        peer_.sendBytes(request.bytes());
        bytes = peer_.receiveBytes();
    });
    require(bytes.has_value(), "the link stays open");
    const auto answer = net::Frame::decode(bson::BSONObj::fromBytes(*bytes));
    require(answer.type == net::Frame::Type::Answer && answer.seq == seq_, "the next frame answers " + func);
    return {answer.body, microseconds};
}

void Caller::awaitNotification() const {
    require(peer_.receive().type == net::Frame::Type::Notification, "a notification follows");
}

} // namespace bench
