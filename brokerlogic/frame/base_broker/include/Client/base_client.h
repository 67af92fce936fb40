#pragma once

#include <atomic>
#include <boost/signals2/signal.hpp>

#include "Client/ConnectionStatus.h"
#include "Common/ServiceLease.h"

namespace utils {

/// A client as a pool sees it: a connection status and the service that its work runs on. Owned by its manager or
/// pool and by its pending callbacks. Any thread may call it.
class base_client {
public:
    virtual ~base_client() = default;

    /// Stops, and releases the connection object.
    virtual void destroy() = 0;
    /// With `async` false, returns only when the first attempt has ended, either way.
    virtual void start(bool async) = 0;
    virtual void stop() = 0;
    virtual bool isConnected() const { return status_ == CONNECTED; }

    /// Emits `statusSignal` on the calling thread, even when the status is the same as before.
    void setStatus(int status) {
        status_ = status;
        statusSignal(status);
    }

    boost::shared_ptr<boost::asio::io_service> getIoService() const { return ioService; }

    boost::signals2::signal<void(int)> statusSignal;

private:
    broker::ServiceLease lease_;
    std::atomic<int> status_{DISCONNECTED};

protected:
    boost::shared_ptr<boost::asio::io_service> ioService = lease_.get();
};

} // namespace utils
