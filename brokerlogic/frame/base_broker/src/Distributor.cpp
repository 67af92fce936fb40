#include "Distributor.h"

#include <stdexcept>

namespace broker {
namespace {

bool isMain(const PacketPtr& packet) {
    return !packet->secondary;
}

bool isUnhandled(const PacketPtr& packet) {
    return !packet->handled;
}

bool isUnderWay(const PacketPtr& packet) {
    return packet->released && !packet->handled;
}

} // namespace

void Distributor::addPacket(const PacketPtr& packet) {
    packet->distributor = shared_from_this();
    const std::lock_guard lock(mutex_);
    const int lastOrder = packets_.empty() ? 0 : packets_.back()->order;
    packets_.insert(packet->order < lastOrder ? packets_.begin() : packets_.end(), packet);
}

PacketPtr Distributor::findPacket(bool (*wanted)(const PacketPtr&)) const {
    const std::lock_guard lock(mutex_);
    const PacketPtr* found = findRow(packets_, wanted);
    return found ? *found : nullptr;
}

PacketPtr Distributor::getMainPacket() const {
    if (auto packet = findPacket(isMain))
        return packet;
    throw std::runtime_error("main packet not found");
}

PacketPtr Distributor::getNextUnhandledPacket() const {
    if (auto packet = findPacket(isUnhandled))
        return packet;
    throw std::logic_error("next unhandled packet not found");
}

void Distributor::getOtherPackets(std::vector<PacketPtr>& out) const {
    const std::lock_guard lock(mutex_);
    std::remove_copy_if(packets_.begin(), packets_.end(), std::back_inserter(out), isMain);
}

bool Distributor::isAllHandled() const {
    return !findPacket(isUnhandled);
}

bool Distributor::isAwaitingAnswer() const {
    return findPacket(isUnderWay) != nullptr;
}

bool Distributor::isFinished() const {
    const std::lock_guard lock(mutex_);
    return packets_.empty();
}

bool Distributor::clearPackets() {
    std::vector<PacketPtr> cleared; // released after the lock
    const std::lock_guard lock(mutex_);
    cleared.swap(packets_);
    return !cleared.empty();
}

} // namespace broker
