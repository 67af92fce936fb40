#include "Common/CallGate.h"

namespace broker {

// A call counts itself in before it looks at the gate, and closing shuts the gate before it counts: so either the call
// sees the gate shut, or closing sees the call inside and waits for it.
bool CallGate::enter() {
    ++inside_;
    if (!closed_)
        return true;
    leave();
    return false;
}

void CallGate::leave() {
    if (--inside_ == 0 && closed_) {
        const std::lock_guard lock(mutex_);
        emptied_.notify_all();
    }
}

void CallGate::close() {
    closed_ = true;
    std::unique_lock lock(mutex_);
    emptied_.wait(lock, [&] { return inside_ == 0; });
}

} // namespace broker
