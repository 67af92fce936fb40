/*
 * Spreads its users over a fixed set of service threads. get_io_service counts a user on the
 * worker it hands out and complete takes that user off again, so the counts stay right only if the
 * calls come in pairs. One mutex guards the counts.
 */
#include "utils/io_service_pool.h"

#include <algorithm>

#include "utils/ServiceThread.h"

namespace utils::thread {
namespace {

constexpr int THREADS = 4;

} // namespace

struct io_service_pool::Worker {
    ServiceThread thread;
    int users = 0;
};

io_service_pool& io_service_pool::instance() {
    static io_service_pool pool;
    return pool;
}

io_service_pool::io_service_pool() {
    for (int i = 0; i < THREADS; ++i)
        workers_.push_back(std::make_unique<Worker>());
}

io_service_pool::~io_service_pool() {
    // Stops all services before the first thread is finished.
    for (const auto& worker : workers_)
        worker->thread.service()->stop();
    shutdown();
}

boost::shared_ptr<boost::asio::io_service> io_service_pool::get_io_service() {
    const std::lock_guard lock(mutex_);
    // Of equally idle workers the first wins: with 1, 0, 0 and 2 users the second is taken.
    Worker& idlest = **std::min_element(workers_.begin(), workers_.end(),
                                        [](const auto& a, const auto& b) { return a->users < b->users; });
    ++idlest.users;
    return idlest.thread.service();
}

void io_service_pool::complete(std::intptr_t service) {
    // Finds the worker by its service's address, so an unknown address changes nothing.
    const std::lock_guard lock(mutex_);
    for (const auto& worker : workers_)
        if (reinterpret_cast<std::intptr_t>(worker->thread.service().get()) == service)
            --worker->users;
}

int io_service_pool::users() const {
    const std::lock_guard lock(mutex_);
    int total = 0;
    for (const auto& worker : workers_)
        total += worker->users;
    return total;
}

void io_service_pool::shutdown() {
    for (const auto& worker : workers_)
        worker->thread.finish();
}

} // namespace utils::thread
