#pragma once

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

namespace broker {

/// The threads inside the handlers that one object has posted to its service, as that object records them: the
/// service's own "running in this thread" cannot see across the module's boundary, where the host runs the service.
/// Owned by that object; any thread may call it. Only debug builds record, for their checks; with NDEBUG it costs
/// nothing and takes every thread for one of its own.
class HandlerThreads {
public:
    /// Runs `handler` with the calling thread counted in.
    template <class Handler>
    void run(const Handler& handler) {
#ifndef NDEBUG
        const Visit visit{*this};
#endif
        handler();
    }

    /// Whether the calling thread is inside one of the handlers.
    bool holdsThisThread() const {
#ifndef NDEBUG
        const std::lock_guard lock(mutex_);
        return std::find(ids_.begin(), ids_.end(), std::this_thread::get_id()) != ids_.end();
#else
        return true;
#endif
    }

private:
    struct Visit {
        explicit Visit(HandlerThreads& threads) : threads(threads) {
            const std::lock_guard lock(threads.mutex_);
            threads.ids_.push_back(std::this_thread::get_id());
        }
        ~Visit() {
            const std::lock_guard lock(threads.mutex_);
            threads.ids_.erase(std::find(threads.ids_.begin(), threads.ids_.end(), std::this_thread::get_id()));
        }
        HandlerThreads& threads;
    };

    mutable std::mutex mutex_;
    std::vector<std::thread::id> ids_; ///< once for each handler that is running
};

} // namespace broker
