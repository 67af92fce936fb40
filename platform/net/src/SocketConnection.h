#pragma once

#include <array>
#include <boost/asio/io_service.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/enable_shared_from_this.hpp>
#include <deque>
#include <optional>

#include "Tls.h"
#include "net/NetConnection.h"

namespace net {

/// A NetConnection over TCP or TLS, kept alive by its pending reads and writes. Any thread may call the
/// NetConnection operations; everything else belongs to the thread of its service.
class SocketConnection final : public NetConnection, public boost::enable_shared_from_this<SocketConnection> {
public:
    using Socket = boost::asio::ip::tcp::socket;
    using HandshakeHandler = std::function<void(const boost::system::error_code&)>;

    /// Takes a connected socket. With a TLS context, a handshake has to succeed before any frame is read.
    SocketConnection(boost::shared_ptr<boost::asio::io_service> service, Socket socket, TlsContextPtr tls);

    /// The client's side of the TLS handshake. The server's side is made by `start`.
    void handshake(const std::string& serverName, HandshakeHandler handler);

    const std::string& ip() const override { return ip_; }
    std::uint16_t port() const override { return port_; }
    void start(FrameHandler onFrame, EndHandler onEnd) override;
    void send(const Frame& frame) override;
    void send(const Frame& frame, WrittenHandler onWritten) override;
    void close() override;
    void abort() override;
    void pauseReading() override;
    void resumeReading() override;

private:
    template <class Operation>
    void withStream(Operation operation);

    void read();
    void readOn();
    void onRead(const boost::system::error_code& error, std::size_t size);
    void deliverFrames();
    void enqueue(bson::BSONObj frame, WrittenHandler onWritten);
    void write();
    void onWritten(const boost::system::error_code& error);
    void reject(const std::string& reason);
    void drop(const std::string& reason);
    void end(const std::string& reason);

    boost::shared_ptr<boost::asio::io_service> service_;
    Socket socket_;
    TlsContextPtr tlsContext_;
    std::optional<boost::asio::ssl::stream<Socket&>> tls_;
    boost::asio::steady_timer lingerTimer_;
    std::string ip_;
    std::uint16_t port_ = 0;
    bool secured_ = false;
    bool ended_ = false;

    FrameHandler onFrame_;
    EndHandler onEnd_;
    std::array<char, 16 * 1024> chunk_;
    std::string inbox_;
    bool reading_ = false;
    bool paused_ = false;

    std::deque<bson::BSONObj> outbox_;
    std::deque<WrittenHandler> writtenHandlers_; ///< one for each frame of the outbox
    std::size_t backlog_ = 0;
};

} // namespace net
