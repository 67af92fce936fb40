#pragma once

#include <mutex>

#include "BasePacket.h"

namespace broker {

/// The group of packets of a request that takes several counter calls. It and its packets hold each other until
/// `clearPackets`, which also marks the request as finished. Any thread may call it.
class Distributor : public boost::enable_shared_from_this<Distributor> {
public:
    Distributor(std::string funcName, bool merge) : merge(merge), funcName(std::move(funcName)) {}
    virtual ~Distributor() = default;

    /// Sees each packet that is answered without error.
    virtual void onPacketDone(const PacketPtr& /*packet*/) {}

    /// A packet whose order is below the last one's goes to the front, any other to the back.
    void addPacket(const PacketPtr& packet);
    /// The first packet that is not secondary. Throws std::runtime_error when there is none.
    PacketPtr getMainPacket() const;
    /// Throws std::logic_error when there is none.
    PacketPtr getNextUnhandledPacket() const;
    /// Appends the secondary packets.
    void getOtherPackets(std::vector<PacketPtr>& out) const;
    bool isAllHandled() const;
    /// Whether a packet that was cleared for sending has not been answered yet.
    bool isAwaitingAnswer() const;
    bool isFinished() const;
    /// True for the one caller that finds the group still open.
    bool clearPackets();

    /// The secondary packets' records are appended to the main packet's.
    const bool merge;
    const std::string funcName;

private:
    PacketPtr findPacket(bool (*wanted)(const PacketPtr&)) const;

    mutable std::mutex mutex_;
    std::vector<PacketPtr> packets_;
};

using DistributorPtr = boost::shared_ptr<Distributor>;

} // namespace broker
