/*
 * Wraps the agent's answers and pushes in UFX record and message types, and has the base client
 * ask for each further page of a long answer, with the request number and position fields, a fixed
 * page size and a record limit.
 */
#include "UfxGatewayClient.h"

#include <boost/make_shared.hpp>

#include "UfxConstants.h"
#include "UfxPacket.h"

namespace broker::ufx {
namespace {

constexpr std::int64_t RECORD_LIMIT = 1000000;

} // namespace

RecordPtr UfxGatewayClient::createRecord(const PlatformFuncPtr& /*func*/, const bson::BSONElement& element) const {
    return boost::make_shared<UfxRecord>(element.asObject());
}

BaseMsgPtr UfxGatewayClient::createMsg() const {
    return boost::make_shared<UfxMsg>();
}

bool UfxGatewayClient::newTrace(const PacketPtr& packet) {
    const PageRequest page{paging.requestNumField, paging.positionField, paging.positionField, UFX_PAGE_SIZE,
                           "---> [%s] [trace] disp_seq: %ld, req_num: %d, pos_str: %s"};
    return askNextPage(packet, page, [] { return RECORD_LIMIT; });
}

} // namespace broker::ufx
