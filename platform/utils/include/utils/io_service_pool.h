#pragma once

#include <boost/asio/io_service.hpp>
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace utils::thread {

/// The process's fixed set of services, each run by one thread of its own. A singleton; any thread may call it.
class io_service_pool {
public:
    static io_service_pool& instance();
    ~io_service_pool();

    /// The service with the fewest users. Each call is matched by one `complete`.
    boost::shared_ptr<boost::asio::io_service> get_io_service();
    /// Hands a service back, by its address.
    void complete(std::intptr_t service);
    /// How many services are handed out and not yet back.
    int users() const;

    /// Lets the services finish their work and joins their threads. A program calls it before it leaves main,
    /// while the code and the statics that this work uses are still there.
    void shutdown();

private:
    struct Worker;

    io_service_pool();

    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Worker>> workers_;
};

} // namespace utils::thread
