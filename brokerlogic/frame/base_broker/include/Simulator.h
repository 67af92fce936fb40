#pragma once

#include <boost/signals2/signal.hpp>

#include "BasePacket.h"
#include "Common/ServiceLease.h"

namespace broker {

/// Answers the requests that no counter function serves. Owned by the broker and by the work posted to it;
/// `doSimulate`, and with it the hook and the signal, run on its own service. The broker's slot only posts the answer
/// on to the broker's service.
class Simulator {
public:
    virtual ~Simulator() = default;

    /// May fill the answer; left alone, it is a success without records.
    virtual void simulate(const UnityRespPtr& /*answer*/, const PacketPtr& /*packet*/) {}

    void doSimulate(const UnityRespPtr& answer, const PacketPtr& packet);
    boost::shared_ptr<boost::asio::io_service> getIoService() const { return service_.get(); }

    boost::signals2::signal<void(const PacketPtr&, const UnityRespPtr&)> respSignal;

private:
    ServiceLease service_;
};

} // namespace broker
