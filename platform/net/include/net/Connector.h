// For the programs around the module only: no host library has it, and the module does not include it.
#pragma once

#include <boost/asio/io_service.hpp>

#include "net/NetConnection.h"
#include "net/RPCClientConfig.h"

namespace net {

/// One attempt to open a link. It keeps itself alive until it has an outcome; only the thread of its service may
/// call it.
class Connector {
public:
    /// Gets the link, not yet started, or no link and the reason.
    using Handler = std::function<void(const NetConnectionPtr& link, const std::string& failure)>;

    /// `handler` runs once on the service, later than this call, unless the attempt is cancelled.
    static boost::shared_ptr<Connector> connect(const boost::shared_ptr<boost::asio::io_service>& service,
                                                const RPCClientConfig& config, Handler handler);

    virtual ~Connector() = default;
    virtual void cancel() = 0;
};

} // namespace net
