#pragma once

#include <boost/asio/io_service.hpp>
#include <boost/shared_ptr.hpp>

#include "bson/BSONObj.h"
#include "net/NetConnection.h"
#include "utils/Configuration.h"

namespace net {
class NetManager;
class RPCEngine;
} // namespace net

namespace broker {

/// A broker module as its host sees it. The host gets one from the module's factory, sets `ioService`, calls `init`
/// once, and deletes it at the end. In between, any of the host's threads may call it.
///
/// A host must not unload the module, not even once every broker is deleted, since handlers that a broker queued on
/// the host's services may still run its code (the factory pins the module in memory); delete a broker from one of
/// the module's own handlers or while another of its calls is in progress; call a broker before its `ioService` is
/// set; or run that service on more than one thread, since answers and pushes keep their order only on one.
class IBrokerModule {
public:
    virtual ~IBrokerModule() = default;

    /// Reports a failure by throwing.
    virtual bool init(const boost::shared_ptr<utils::Configuration>& config) = 0;
    /// Reserved by the host's interface; nothing calls it, nor `reserved2`.
    virtual void reserved1() = 0;
    /// Answers on `connection`, later or at once. Only "login" may wait: for its link to the agent.
    virtual void doRequest(const std::string& func, const bson::BSONObj& params, std::int64_t seq,
                           const net::NetConnectionPtr& connection) = 0;
    virtual void doLogout(const bson::BSONObj& params, std::int64_t seq, const net::NetConnectionPtr& connection) = 0;
    virtual void reserved2() {}
    virtual void onMarketStatus(bson::BSONObj status) = 0;
    virtual void setNetManager(const boost::shared_ptr<net::NetManager>& /*manager*/) {}
    virtual void setRPCEngine(net::RPCEngine* /*engine*/) {}
    virtual void reloadConfig(const boost::shared_ptr<utils::Configuration>& /*config*/) {}

    /// Where the module handles answers and pushes.
    boost::shared_ptr<boost::asio::io_service> ioService;
};

/// The name and the type of a module's only export.
inline constexpr char BROKER_FACTORY_NAME[] = "createBrokerModuleInstance";
using BrokerFactory = IBrokerModule*();

} // namespace broker
