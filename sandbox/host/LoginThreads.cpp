#include "LoginThreads.h"

namespace sandbox {

void LoginThreads::post(std::function<void()> task) {
    const std::lock_guard lock(mutex_);
    if (stopping_)
        return;
    tasks_.push_back(std::move(task));
    if (free_ < tasks_.size()) {
        ++free_;
        threads_.emplace_back([this] { work(); });
    }
    changed_.notify_one();
}

void LoginThreads::stop() {
    std::vector<std::thread> threads;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        threads.swap(threads_);
    }
    changed_.notify_all();
    for (std::thread& thread : threads)
        thread.join();
}

void LoginThreads::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (stopping_)
            return;
        const std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        --free_;
        lock.unlock();
        task();
        lock.lock();
        ++free_;
    }
}

} // namespace sandbox
