#pragma once

#include "BasePacket.h"
#include "Client/base_client.h"
#include "Protocol/platform_protocol.h"
#include "utils/Configuration.h"

namespace net {
class RPCEngine;
}

namespace broker {

/// A client that carries packets to the agent, as the broker sees it. Its manager sets it up on one thread before
/// starting it; `request` and the three signals below run on the client's own service.
class BaseClient : public utils::base_client {
public:
    explicit BaseClient(std::string name) : name(std::move(name)) {}

    void destroy() override {}
    void start(bool /*async*/) override {}
    void stop() override {}
    virtual void init(const boost::shared_ptr<utils::Configuration>& /*config*/) {}
    /// Kept for the generic frame; this module has no caller.
    virtual void setAddress(const std::string& /*address*/) {}
    /// Hands the packet back through `respSignal` exactly once, whatever the outcome.
    virtual void request(const PacketPtr& /*packet*/) {}
    virtual void registTopologyAgent(net::RPCEngine* /*engine*/) {}

    void setTraceInfo(const std::string& positionField, const std::string& requestNumField, int pageSize) {
        paging = {positionField, requestNumField, pageSize};
    }

    boost::signals2::signal<void(const PacketPtr&)> respSignal;
    boost::signals2::signal<void(const BaseMsgPtr&)> pushSignal;
    /// The link to the agent is up again after it was lost.
    boost::signals2::signal<void()> reconnectSignal;
    const std::string name;

protected:
    TraceInfo paging;
};

} // namespace broker
