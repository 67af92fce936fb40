#pragma once

#include <memory>

#include "net/NetConnection.h"

namespace net {

class NetManager;

enum class AnswerStatus { Ok = 0 };

/// Accepts connections and hands their calls on, on the thread of the manager's service. Owned by the program that
/// listens; any thread may call it.
class RPCServer {
public:
    struct Settings {
        std::string address;
        std::string certificateFile; ///< with keyFile, switches TLS on
        std::string keyFile;
    };
    using CallHandler = std::function<void(const NetConnectionPtr&, const Frame& call)>;
    using EndHandler = std::function<void(const NetConnectionPtr&)>;

    /// Listens from here on. Throws an error that names the address or file it cannot use.
    RPCServer(boost::shared_ptr<NetManager> manager, const Settings& settings, CallHandler onCall, EndHandler onEnd);
    /// Stops listening and ends the connections. The handlers may run until the service has finished its work.
    ~RPCServer();
    RPCServer(const RPCServer&) = delete;
    RPCServer& operator=(const RPCServer&) = delete;

    /// "host:port", with the port that was really taken.
    const std::string& address() const { return address_; }

    /// Both do nothing on a closed connection. A call may be answered more than once.
    static void sendData(const bson::BSONObj& result, std::int64_t seq, const NetConnectionPtr& connection,
                         AnswerStatus status, unsigned char flags);
    static void sendNotification(const bson::BSONObj& param, const std::string& func,
                                 const NetConnectionPtr& connection, unsigned char flags);

private:
    class Listener;

    std::shared_ptr<Listener> listener_;
    std::string address_;
};

} // namespace net
