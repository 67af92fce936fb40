#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace broker {

/// Lets callbacks into an object until that object shuts them out. Shared by the object and its callbacks, so it
/// outlives the object. Any thread may call it.
class CallGate {
public:
    /// Runs `call` unless the gate is closed. Calls may overlap and nest.
    template <class Call>
    void pass(const Call& call) {
        if (!enter())
            return;
        const Visit visit{*this};
        call();
    }

    /// Returns when no call is inside any more. Must not be called from inside one.
    void close();

private:
    struct Visit {
        ~Visit() { gate.leave(); }
        CallGate& gate;
    };

    bool enter();
    void leave();

    // A call passes by the two counters alone; only closing, and the last call out of a closed gate, take the lock.
    std::atomic<int> inside_{0};
    std::atomic<bool> closed_{false};
    std::mutex mutex_;
    std::condition_variable emptied_;
};

} // namespace broker
