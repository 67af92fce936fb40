#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sandbox {

/// Runs logins, each of which may wait long for its agent, and the calls held behind them, so that none waits for a
/// thread: work that finds every thread busy gets a new one. Threads are kept for later work. Owned by the host; any
/// thread may call `post`.
class LoginThreads {
public:
    LoginThreads() = default;
    ~LoginThreads() { stop(); }
    LoginThreads(const LoginThreads&) = delete;
    LoginThreads& operator=(const LoginThreads&) = delete;

    /// Does nothing once stopped.
    void post(std::function<void()> task);
    /// Lets the running tasks end and drops those that have not begun. Not for one of its own tasks.
    void stop();

private:
    void work();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::thread> threads_;
    std::size_t free_ = 0; ///< threads that run no task
    bool stopping_ = false;
};

} // namespace sandbox
