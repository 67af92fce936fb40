#include "Distributor.h"

#include <stdexcept>

namespace broker {
namespace {

bool isMain(const PacketPtr& packet) {
    return !packet->secondary;
}

} // namespace

bool Distributor::isUnhandled(const PacketPtr& packet) {
    return packet->state_ != CallState::AnswerIn;
}

bool Distributor::isWaiting(const PacketPtr& packet) {
    return packet->state_ == CallState::Waiting;
}

bool Distributor::isOut(const PacketPtr& packet) {
    return packet->state_ == CallState::Sent;
}

void Distributor::addPacket(const PacketPtr& packet) {
    packet->distributor = shared_from_this();
    const std::lock_guard lock(mutex_);
    const int lastOrder = packets_.empty() ? 0 : packets_.back()->order;
    packets_.insert(packet->order < lastOrder ? packets_.begin() : packets_.end(), packet);
    // The calls up to the first one that the others wait for go out together.
    if (!firstToSendComplete_) {
        firstToSend_.push_back(packet);
        firstToSendComplete_ = packet->order > 0;
    }
}

std::vector<PacketPtr> Distributor::takeNextToSend() {
    const std::lock_guard lock(mutex_);
    std::vector<PacketPtr> taken;
    if (!firstToSend_.empty())
        taken.swap(firstToSend_);
    else if (std::none_of(packets_.begin(), packets_.end(), isOut))
        if (const PacketPtr* next = findRow(packets_, isWaiting))
            taken.push_back(*next);
    for (const PacketPtr& packet : taken)
        packet->state_ = CallState::Sent;
    return taken;
}

bool Distributor::markAnswered(const PacketPtr& packet) {
    const std::lock_guard lock(mutex_);
    if (packets_.empty())
        return false;
    packet->state_ = CallState::AnswerIn;
    return true;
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

bool Distributor::isFinished() const {
    const std::lock_guard lock(mutex_);
    return packets_.empty();
}

bool Distributor::clearPackets() {
    std::vector<PacketPtr> cleared, unsent; // released after the lock
    const std::lock_guard lock(mutex_);
    cleared.swap(packets_);
    unsent.swap(firstToSend_);
    return !cleared.empty();
}

} // namespace broker
