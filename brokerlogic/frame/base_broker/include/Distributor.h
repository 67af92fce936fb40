#pragma once

#include <mutex>

#include "BasePacket.h"

namespace broker {

/// The group of packets of a request that takes several counter calls, and the one keeper of their states: it alone
/// chooses the calls that go out and marks those that have come back, under its own lock, so that no call goes out
/// twice. It and its packets hold each other until `clearPackets`, which also finishes the request. Any thread may
/// call it.
class Distributor : public boost::enable_shared_from_this<Distributor> {
public:
    Distributor(std::string funcName, bool merge) : merge(merge), funcName(std::move(funcName)) {}
    virtual ~Distributor() = default;

    /// Sees each packet that is answered without error.
    virtual void onPacketDone(const PacketPtr& /*packet*/) {}

    /// A packet whose order is below the last one's goes to the front, any other to the back.
    void addPacket(const PacketPtr& packet);
    /// Marks the calls that are to go out now as sent and returns them, in the order of sending. The first time these
    /// are the packets in the order of adding, up to the first one whose order is above 0; later the first waiting one,
    /// once no call is out. Nothing once the group has finished.
    std::vector<PacketPtr> takeNextToSend();
    /// Marks the packet's answer as in. False when the group has finished, and the answer has come too late.
    bool markAnswered(const PacketPtr& packet);
    /// The first packet that is not secondary. Throws std::runtime_error when there is none.
    PacketPtr getMainPacket() const;
    /// The first packet whose answer is not in. Throws std::logic_error when there is none.
    /// Kept for the generic frame; this module has no caller.
    PacketPtr getNextUnhandledPacket() const;
    /// Appends the secondary packets.
    void getOtherPackets(std::vector<PacketPtr>& out) const;
    bool isAllHandled() const;
    bool isFinished() const;
    /// True for the one caller that finds the group still open.
    bool clearPackets();

    /// The secondary packets' records are appended to the main packet's.
    const bool merge;
    const std::string funcName;

private:
    static bool isUnhandled(const PacketPtr& packet);
    static bool isWaiting(const PacketPtr& packet);
    static bool isOut(const PacketPtr& packet);
    PacketPtr findPacket(bool (*wanted)(const PacketPtr&)) const;

    mutable std::mutex mutex_;
    std::vector<PacketPtr> packets_;
    std::vector<PacketPtr> firstToSend_; ///< until the first `takeNextToSend`
    bool firstToSendComplete_ = false;
};

using DistributorPtr = boost::shared_ptr<Distributor>;

} // namespace broker
