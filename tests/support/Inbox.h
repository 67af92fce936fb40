#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>

namespace test {

/// How long a test waits for something that should happen.
inline constexpr std::chrono::seconds PATIENCE(30);

/// Carries events from any thread to the test's, which owns it.
template <class Event>
class Inbox {
public:
    void put(Event event) {
        const std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
        arrived_.notify_all();
    }

    Event take() {
        std::unique_lock lock(mutex_);
        if (!arrived_.wait_for(lock, PATIENCE, [&] { return !events_.empty(); }))
            throw std::runtime_error("an expected event did not come");
        Event event = std::move(events_.front());
        events_.pop_front();
        return event;
    }

    bool empty() const {
        const std::lock_guard lock(mutex_);
        return events_.empty();
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<Event> events_;
};

} // namespace test
