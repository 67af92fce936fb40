#pragma once

#include <boost/asio/io_service.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/enable_shared_from_this.hpp>
#include <deque>
#include <mutex>
#include <optional>

#include "Envelope.h"
#include "FrameReader.h"
#include "Tls.h"
#include "net/NetConnection.h"

namespace net {

/// A NetConnection over TCP or TLS, kept alive by its pending reads and writes. Any thread may call the
/// NetConnection operations; everything else belongs to the thread of its service.
///
/// A frame sent while nothing waits to go out is written at once, on the sending thread, as far as the socket takes
/// it; the rest, and whatever is sent meanwhile, waits in the outbox for the service. Written handlers run on the
/// service all the same. A TLS stream is written only by the service.
class SocketConnection final : public NetConnection, public boost::enable_shared_from_this<SocketConnection> {
public:
    using Socket = boost::asio::ip::tcp::socket;
    /// Given what went wrong, in words, or nothing once the link is secured.
    using HandshakeHandler = std::function<void(const std::optional<std::string>& failure)>;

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
    std::string handshakeFault(const boost::system::error_code& error);

    struct Outgoing {
        Envelope envelope;
        std::size_t sent;
        WrittenHandler onWritten;
    };

    template <class Operation>
    void withStream(Operation operation);

    void read();
    void readOn();
    void onRead(const boost::system::error_code& error, std::size_t size);
    void deliverFrames();
    /// With the outbox lock held and the outbox empty. Returns how much went out, or the error that ends the link.
    std::size_t writeNow(const Envelope& envelope, boost::system::error_code& error);
    /// Turns sending away from here on, and has the service end the link.
    void refuse(std::unique_lock<std::mutex>& lock, const std::string& reason, bool logged);
    void stopAccepting();
    void write();
    void onWritten(const boost::system::error_code& error);
    /// With the outbox lock held.
    void shutdownSending();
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
    FrameReader inbox_;
    bool reading_ = false;
    bool paused_ = false;

    std::mutex outboxMutex_; ///< guards the members below, and the socket against a close while a thread writes
    bool accepting_ = true;  ///< whether `send` takes frames; false from when the socket may be closed
    std::deque<Outgoing> outbox_;
    std::size_t backlog_ = 0; ///< the bytes in the outbox that have not gone out
    std::size_t writing_ = 0; ///< the frames at the front of the outbox that the service is writing
};

} // namespace net
