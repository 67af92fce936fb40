#include "Common/CallGate.h"

namespace broker {

bool CallGate::enter() {
    const std::lock_guard lock(mutex_);
    if (!closed_)
        ++inside_;
    return !closed_;
}

void CallGate::leave() {
    const std::lock_guard lock(mutex_);
    if (--inside_ == 0 && closed_)
        emptied_.notify_all();
}

void CallGate::close() {
    std::unique_lock lock(mutex_);
    closed_ = true;
    emptied_.wait(lock, [&] { return inside_ == 0; });
}

} // namespace broker
