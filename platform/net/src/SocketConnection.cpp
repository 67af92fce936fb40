#include "SocketConnection.h"

#include <openssl/x509_vfy.h>
#include <sys/socket.h>

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <iostream>
#include <utility>

#include "net/Address.h"

namespace net {
namespace {

using boost::system::error_code;

// Room for two of the largest answers, so that a peer that does read is not closed for asking twice.
constexpr std::size_t MAX_BACKLOG = 2 * bson::BSONObj::MAX_SIZE;
constexpr std::chrono::seconds LINGER(5);

} // namespace

SocketConnection::SocketConnection(boost::shared_ptr<boost::asio::io_service> service, Socket socket, TlsContextPtr tls)
    : service_(std::move(service)), socket_(std::move(socket)), tlsContext_(std::move(tls)), lingerTimer_(*service_) {
    // A peer that is already gone shows at the first read.
    error_code ignored;
    socket_.set_option(boost::asio::ip::tcp::no_delay(true), ignored);
    const auto peer = socket_.remote_endpoint(ignored);
    ip_ = peer.address().to_string();
    port_ = peer.port();
    if (tlsContext_)
        tls_.emplace(socket_, *tlsContext_);
}

template <class Operation>
void SocketConnection::withStream(Operation operation) {
    if (tls_)
        operation(*tls_);
    else
        operation(socket_);
}

void SocketConnection::handshake(const std::string& serverName, HandshakeHandler handler) {
    if (!serverName.empty())
        SSL_set_tlsext_host_name(tls_->native_handle(), serverName.c_str());
    tls_->async_handshake(boost::asio::ssl::stream_base::client,
                          [self = shared_from_this(), handler = std::move(handler)](const error_code& error) {
                              self->secured_ = !error;
                              if (error)
                                  handler(self->handshakeFault(error));
                              else
                                  handler(std::nullopt);
                          });
}

std::string SocketConnection::handshakeFault(const error_code& error) {
    // The stream says only that the check failed; the certificate's own verdict says which check.
    const long verdict = SSL_get_verify_result(tls_->native_handle());
    if (verdict == X509_V_OK)
        return error.message();
    return error.message() + " (" + X509_verify_cert_error_string(verdict) + ")";
}

void SocketConnection::start(FrameHandler onFrame, EndHandler onEnd) {
    boost::asio::dispatch(
        *service_, [self = shared_from_this(), onFrame = std::move(onFrame), onEnd = std::move(onEnd)]() mutable {
            if (self->ended_)
                return onEnd("closed by this side");
            self->onFrame_ = std::move(onFrame);
            self->onEnd_ = std::move(onEnd);
            if (!self->tls_ || self->secured_)
                return self->read();
            self->tls_->async_handshake(boost::asio::ssl::stream_base::server, [self](const error_code& error) {
                if (error)
                    self->reject("TLS handshake failed: " + error.message());
                else
                    self->read();
            });
        });
}

void SocketConnection::read() {
    reading_ = true;
    withStream([&](auto& stream) {
        stream.async_read_some(inbox_.room(), [self = shared_from_this()](const error_code& error, std::size_t size) {
            self->onRead(error, size);
        });
    });
}

/// A link that has ended reads on even while paused.
void SocketConnection::readOn() {
    if (!reading_ && (ended_ || !paused_))
        read();
}

void SocketConnection::onRead(const error_code& error, std::size_t size) {
    reading_ = false;
    if (error)
        return drop(error.message());
    // After close() input is still read and dropped: unread input would reset the link and cost the last answers.
    if (!ended_) {
        try {
            inbox_.filled(size);
            deliverFrames();
        } catch (const std::exception& failure) {
            return reject(failure.what());
        }
    }
    readOn();
}

void SocketConnection::deliverFrames() {
    while (!paused_) {
        const auto document = inbox_.next();
        if (!document)
            return;
        onFrame_(Frame::decode(*document));
    }
}

void SocketConnection::send(const Frame& frame) {
    send(frame, {});
}

void SocketConnection::send(const Frame& frame, WrittenHandler onWritten) {
    Envelope envelope(frame);
    std::unique_lock lock(outboxMutex_);
    if (!accepting_)
        return;
    std::size_t sent = 0;
    if (outbox_.empty() && !tls_) {
        error_code error;
        sent = writeNow(envelope, error);
        if (error)
            return refuse(lock, error.message(), false);
        if (sent == envelope.size()) {
            if (onWritten)
                boost::asio::post(*service_, std::move(onWritten));
            return;
        }
    }
    backlog_ += envelope.size() - sent;
    if (backlog_ > MAX_BACKLOG)
        return refuse(lock, "peer does not read", true);
    outbox_.push_back({std::move(envelope), sent, std::move(onWritten)});
    if (outbox_.size() == 1)
        boost::asio::post(*service_, [self = shared_from_this()] { self->write(); });
}

std::size_t SocketConnection::writeNow(const Envelope& envelope, error_code& error) {
    const Envelope::Pieces pieces = envelope.pieces();
    iovec vectors[std::tuple_size_v<Envelope::Pieces>];
    for (std::size_t index = 0; index < pieces.size(); ++index)
        vectors[index] = {const_cast<void*>(pieces[index].data()), pieces[index].size()};
    msghdr message{};
    message.msg_iov = vectors;
    message.msg_iovlen = pieces.size();
    for (;;) {
        const ssize_t sent = ::sendmsg(socket_.native_handle(), &message, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent >= 0)
            return static_cast<std::size_t>(sent);
        if (errno != EINTR) {
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                error.assign(errno, boost::system::system_category());
            return 0;
        }
    }
}

void SocketConnection::refuse(std::unique_lock<std::mutex>& lock, const std::string& reason, bool logged) {
    accepting_ = false;
    lock.unlock();
    boost::asio::post(*service_, [self = shared_from_this(), reason, logged] {
        if (logged)
            self->reject(reason);
        else
            self->drop(reason);
    });
}

void SocketConnection::write() {
    std::vector<boost::asio::const_buffer> buffers;
    {
        const std::lock_guard lock(outboxMutex_);
        for (const Outgoing& frame : outbox_)
            for (const auto& piece : frame.envelope.pieces(frame.sent))
                if (piece.size() > 0)
                    buffers.push_back(piece);
        writing_ = outbox_.size();
    }
    withStream([&](auto& stream) {
        boost::asio::async_write(stream, buffers, [self = shared_from_this()](const error_code& error, std::size_t) {
            self->onWritten(error);
        });
    });
}

void SocketConnection::onWritten(const error_code& error) {
    std::unique_lock lock(outboxMutex_);
    if (error) {
        accepting_ = false;
        outbox_.clear();
        backlog_ = writing_ = 0;
        lock.unlock();
        return drop(error.message());
    }
    std::vector<WrittenHandler> written;
    for (; writing_ > 0; --writing_) {
        Outgoing& frame = outbox_.front();
        backlog_ -= frame.envelope.size() - frame.sent;
        if (frame.onWritten)
            written.push_back(std::move(frame.onWritten));
        outbox_.pop_front();
    }
    if (!outbox_.empty()) {
        lock.unlock();
        write();
    } else {
        if (ended_)
            shutdownSending();
        lock.unlock();
    }
    for (const WrittenHandler& handler : written)
        handler();
}

void SocketConnection::shutdownSending() {
    error_code ignored;
    socket_.shutdown(Socket::shutdown_send, ignored);
}

void SocketConnection::stopAccepting() {
    const std::lock_guard lock(outboxMutex_);
    accepting_ = false;
}

void SocketConnection::close() {
    stopAccepting();
    boost::asio::post(*service_, [self = shared_from_this()] {
        if (self->ended_)
            return;
        {
            const std::lock_guard lock(self->outboxMutex_);
            if (self->outbox_.empty())
                self->shutdownSending();
        }
        self->lingerTimer_.expires_after(LINGER);
        self->lingerTimer_.async_wait([self](const error_code&) { self->drop("closed by this side"); });
        self->end("closed by this side");
        if (self->paused_)
            self->readOn();
    });
}

void SocketConnection::abort() {
    stopAccepting();
    boost::asio::post(*service_, [self = shared_from_this()] { self->drop("closed by this side"); });
}

void SocketConnection::pauseReading() {
    boost::asio::dispatch(*service_, [self = shared_from_this()] { self->paused_ = true; });
}

void SocketConnection::resumeReading() {
    boost::asio::post(*service_, [self = shared_from_this()] {
        if (!std::exchange(self->paused_, false) || self->ended_)
            return;
        try {
            self->deliverFrames();
        } catch (const std::exception& failure) {
            return self->reject(failure.what());
        }
        self->readOn();
    });
}

void SocketConnection::reject(const std::string& reason) {
    if (!ended_)
        std::cerr << "closing connection [" + Address{ip_, port_}.toString() + "]: " + reason + "\n";
    drop(reason);
}

void SocketConnection::drop(const std::string& reason) {
    {
        const std::lock_guard lock(outboxMutex_);
        accepting_ = false;
        error_code ignored;
        socket_.close(ignored);
    }
    lingerTimer_.cancel();
    end(reason);
}

void SocketConnection::end(const std::string& reason) {
    ended_ = true;
    // The inbox stays: a read may still be under way into it.
    onFrame_ = nullptr;
    if (const auto onEnd = std::exchange(onEnd_, nullptr))
        onEnd(reason);
}

} // namespace net
