#include "net/RPCServer.h"

#include <boost/asio/post.hpp>
#include <boost/make_shared.hpp>
#include <iostream>

#include "SocketConnection.h"
#include "net/Address.h"
#include "net/NetManager.h"

namespace net {
namespace {

using boost::asio::ip::tcp;
using boost::system::error_code;

constexpr std::chrono::milliseconds ACCEPT_RETRY(200);

tcp::acceptor listen(boost::asio::io_service& service, const std::string& text) {
    const Address address = Address::parse(text);
    try {
        const auto found =
            tcp::resolver(service).resolve(address.host, std::to_string(address.port), tcp::resolver::numeric_service);
        return tcp::acceptor(service, found.begin()->endpoint());
    } catch (const boost::system::system_error& error) {
        throw std::runtime_error("cannot listen on [" + text + "]: " + error.code().message());
    }
}

} // namespace

/// The accept loop, kept alive by its pending work and its connections. Runs on the manager's service.
class RPCServer::Listener : public std::enable_shared_from_this<Listener> {
public:
    Listener(boost::shared_ptr<NetManager> manager, const Settings& settings, CallHandler onCall, EndHandler onEnd)
        : manager_(std::move(manager)),
          tls_(settings.certificateFile.empty() ? nullptr : makeServerTls(settings.certificateFile, settings.keyFile)),
          acceptor_(listen(service(), settings.address)),
          retryTimer_(service()),
          onCall_(std::move(onCall)),
          onEnd_(std::move(onEnd)) {}

    boost::asio::io_service& service() const { return *manager_->getIoService(); }

    Address address() const {
        const auto endpoint = acceptor_.local_endpoint();
        return {endpoint.address().to_string(), endpoint.port()};
    }

    void accept() {
        acceptor_.async_accept([self = shared_from_this()](const error_code& error, tcp::socket socket) {
            if (!self->acceptor_.is_open())
                return;
            if (error)
                return self->retryLater(error);
            self->serve(std::move(socket));
            self->accept();
        });
    }

    void stop() {
        acceptor_.close();
        retryTimer_.cancel();
        manager_->abortConnections();
    }

private:
    // Out of descriptors, an immediate retry would spin.
    void retryLater(const error_code& error) {
        std::cerr << "cannot accept a connection: " + error.message() + "\n";
        retryTimer_.expires_after(ACCEPT_RETRY);
        retryTimer_.async_wait([self = shared_from_this()](const error_code&) { self->accept(); });
    }

    void serve(tcp::socket socket) {
        const NetConnectionPtr connection =
            boost::make_shared<SocketConnection>(manager_->getIoService(), std::move(socket), tls_);
        manager_->addConnection(connection);
        connection->start(
            [self = shared_from_this(), connection](const Frame& frame) {
                if (frame.type == Frame::Type::Call)
                    self->onCall_(connection, frame);
            },
            [self = shared_from_this(), connection](const std::string&) {
                self->manager_->removeConnection(connection);
                self->onEnd_(connection);
            });
    }

    boost::shared_ptr<NetManager> manager_;
    TlsContextPtr tls_;
    tcp::acceptor acceptor_;
    boost::asio::steady_timer retryTimer_;
    CallHandler onCall_;
    EndHandler onEnd_;
};

RPCServer::RPCServer(boost::shared_ptr<NetManager> manager, const Settings& settings, CallHandler onCall,
                     EndHandler onEnd)
    : listener_(std::make_shared<Listener>(std::move(manager), settings, std::move(onCall), std::move(onEnd))),
      address_(listener_->address().toString()) {
    boost::asio::post(listener_->service(), [listener = listener_] { listener->accept(); });
}

RPCServer::~RPCServer() {
    boost::asio::post(listener_->service(), [listener = listener_] { listener->stop(); });
}

void RPCServer::sendData(const bson::BSONObj& result, std::int64_t seq, const NetConnectionPtr& connection,
                         AnswerStatus /*status*/, unsigned char /*flags*/) {
    if (connection)
        connection->send(Frame::answer(seq, result));
}

void RPCServer::sendNotification(const bson::BSONObj& param, const std::string& func,
                                 const NetConnectionPtr& connection, unsigned char /*flags*/) {
    if (connection)
        connection->send(Frame::notification(func, param));
}

} // namespace net
