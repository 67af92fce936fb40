#include "UfxGatewayClient.h"

#include <boost/make_shared.hpp>

#include "Common/Log.h"
#include "UfxConstants.h"
#include "UfxPacket.h"

namespace broker::ufx {
namespace {

constexpr std::size_t RECORD_LIMIT = 1000000;

} // namespace

RecordPtr UfxGatewayClient::createRecord(const PlatformFuncPtr& /*func*/, const bson::BSONElement& element) const {
    return boost::make_shared<UfxRecord>(element.asObject());
}

BaseMsgPtr UfxGatewayClient::createMsg() const {
    return boost::make_shared<UfxMsg>();
}

bool UfxGatewayClient::newTrace(const PacketPtr& packet) {
    try {
        const std::size_t collected = packet->response->records.size();
        const std::string position = collected < RECORD_LIMIT ? lastPosition(*packet, paging.positionField) : "";
        if (position.empty())
            return false;

        const auto count = std::min<std::size_t>(RECORD_LIMIT - collected, UFX_PAGE_SIZE);
        packet->request->content->set_value(paging.positionField, position);
        packet->request->content->set_value(paging.requestNumField, std::to_string(count));
        BROKER_LOG(Info, "---> [%s] [trace] disp_seq: %ld, req_num: %d, pos_str: %s", name, packet->request->seq, count,
                   position);
        request(packet);
        return true;
    } catch (...) {
        failTrace(*packet);
        return false;
    }
}

} // namespace broker::ufx
