#pragma once

#include <boost/asio/io_service.hpp>
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <memory>

#include "bson/BSONObj.h"
#include "net/RPCClientConfig.h"

namespace net {

/// The subscriptions that open and close the link. They send no frame.
inline constexpr char CONNECT_FUNC[] = "connect";
inline constexpr char DISCONNECT_FUNC[] = "disconnect";

inline constexpr int ERR_NO_LINK = 200001;
inline constexpr int ERR_TIMED_OUT = 200002;

/// The calling side of one link. Owned by whoever makes the calls; any thread may call it.
/// Callbacks run on the thread of its service, and never inside the call that registered them.
class RPCClient {
public:
    /// The error document is empty on success. `last` is false only for a link that came up and may yet drop.
    using Callback = boost::function<void(const bson::BSONObj& result, const bson::BSONObj& error, const bool& last)>;
    using NotificationFunc = boost::function<void(std::string method, bson::BSONObj message)>;

    /// The bind address and port are not bound: many clients share a process.
    RPCClient(const boost::shared_ptr<boost::asio::io_service>& service, const std::string& bindAddress, int bindPort);
    ~RPCClient();
    RPCClient(const RPCClient&) = delete;
    RPCClient& operator=(const RPCClient&) = delete;

    /// Both take effect with the next link.
    void setConfig(const RPCClientConfig& config);
    void setAddress(std::string address);
    std::string remoteAddress() const;

    void setNotificationFunc(const NotificationFunc& func);

    /// CONNECT_FUNC opens the link; `callback` gets the outcome, and an error if the link drops later.
    /// DISCONNECT_FUNC closes it, fails the open calls and releases every callback.
    void emitSubscribe(const std::string& func, const bson::BSONObj& param, const Callback& callback);

    /// CONNECT_FUNC, waiting for the outcome: returns, or throws the error document. `callback` only hears of a later
    /// drop. Not for the thread of the client's service.
    bson::BSONObj subscribe(const std::string& func, const bson::BSONObj& param, const Callback& callback,
                            std::int64_t& id);

    /// Sends the call once and returns its number. `callback` runs exactly once.
    std::int64_t emitRequest(const std::string& func, const bson::BSONObj& param, const Callback& callback, int flags);

    /// Disconnects.
    void destroy();

private:
    class Link;

    std::shared_ptr<Link> link_;
};

} // namespace net
