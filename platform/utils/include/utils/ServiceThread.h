// For the programs around the module only: no host library has it, and the module does not include it.
#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_service.hpp>
#include <boost/make_shared.hpp>
#include <iostream>
#include <thread>

namespace utils::thread {

/// A service with the one thread that runs it. Any thread may post to it; only its owner finishes it.
class ServiceThread {
public:
    ServiceThread() : thread_([this] { run(); }) {}
    ~ServiceThread() { finish(); }

    const boost::shared_ptr<boost::asio::io_service>& service() const { return service_; }

    /// Returns when the service has run out of work.
    void finish() {
        work_.reset();
        if (thread_.joinable())
            thread_.join();
    }

private:
    void run() {
        while (!service_->stopped()) {
            try {
                service_->run();
            } catch (const std::exception& error) {
                std::cerr << std::string("handler failed: ") + error.what() + "\n";
            } catch (...) {
                std::cerr << "handler failed\n";
            }
        }
    }

    boost::shared_ptr<boost::asio::io_service> service_ = boost::make_shared<boost::asio::io_service>();
    boost::asio::executor_work_guard<boost::asio::io_service::executor_type> work_{service_->get_executor()};
    std::thread thread_;
};

} // namespace utils::thread
