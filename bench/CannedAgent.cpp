/*
 * Accepts one link on its own thread and answers its frames in turn until no more bytes come.
 */
#include "CannedAgent.h"

#include "Samples.h"

namespace bench {
namespace {

// The leading zero lets an empty position parse: "" becomes "0" and gives 0, "200" becomes "0200"
// and gives 200.
std::size_t positionOf(const bson::BSONObj& request) {
    for (const auto& element : request.getField("param").elements())
        if (const auto param = element.asObject(); param.getField("name").asString() == "position_str")
            return std::stoul("0" + std::string(param.getField("value").asString()));
    return 0;
}

} // namespace

CannedAgent::CannedAgent(Pages pages) : pages_(std::move(pages)) {
    // Listening starts before the thread, so a caller can connect as soon as the constructor
    // returns.
    port_.listen();
    serving_ = std::async(std::launch::async, [this] { serve(); });
}

void CannedAgent::serve() const {
    const test::Peer link = port_.accept();
    while (const auto bytes = link.receiveBytes()) {
        const auto call = net::Frame::decode(bson::BSONObj::fromBytes(*bytes));
        link.send(net::Frame::answer(call.seq, answer(call.body)));
    }
}

bson::BSONObj CannedAgent::answer(const bson::BSONObj& request) const {
    const int funcNo = request.getField("func_no").asInt32();
    return funcNo == ORDER_QUERY || funcNo == INSTRUMENT_QUERY ? pages_(positionOf(request)) : loginResult(ACCOUNT);
}

} // namespace bench
