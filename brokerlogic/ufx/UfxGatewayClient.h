#pragma once

#include "RPCBroker/RPCBrokerClient.h"

namespace broker::ufx {

/// An agent client that reads UFX records and pages by position string. Owned by its session's client manager and by
/// its pending callbacks. Its manager sets it up on the login's thread; what it adds runs on its service, inside the
/// answers and pushes.
class UfxGatewayClient : public RPCBrokerClient {
public:
    using RPCBrokerClient::RPCBrokerClient;

protected:
    RecordPtr createRecord(const PlatformFuncPtr& func, const bson::BSONElement& element) const override;
    BaseMsgPtr createMsg() const override;
    bool newTrace(const PacketPtr& packet) override;
};

} // namespace broker::ufx
