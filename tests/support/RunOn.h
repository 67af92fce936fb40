#pragma once

#include <boost/asio/io_service.hpp>
#include <boost/asio/packaged_task.hpp>
#include <boost/asio/post.hpp>
#include <functional>
#include <future>

namespace test {

/// Runs `step` on the thread of `service`, which must still be running, and returns when it has, with what it threw.
inline void runOn(boost::asio::io_service& service, const std::function<void()>& step) {
    std::packaged_task<void()> task(step);
    boost::asio::post(service, std::move(task)).get();
}

} // namespace test
