#pragma once

#include "utils/io_service_pool.h"

namespace broker {

/// A service of the host's pool, handed back when its owner goes. Any thread may read it.
class ServiceLease {
public:
    ServiceLease() : service_(utils::thread::io_service_pool::instance().get_io_service()) {}
    ~ServiceLease() {
        utils::thread::io_service_pool::instance().complete(reinterpret_cast<std::intptr_t>(service_.get()));
    }
    ServiceLease(const ServiceLease&) = delete;
    ServiceLease& operator=(const ServiceLease&) = delete;

    const boost::shared_ptr<boost::asio::io_service>& get() const { return service_; }

private:
    boost::shared_ptr<boost::asio::io_service> service_;
};

} // namespace broker
