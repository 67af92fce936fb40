#include "SocketConnection.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/endian/conversion.hpp>
#include <iostream>
#include <utility>

#include "net/Address.h"

namespace net {
namespace {

using boost::system::error_code;

// Room for two of the largest answers, so that a peer that does read is not closed for asking twice.
constexpr std::size_t MAX_BACKLOG = 2 * bson::BSONObj::MAX_SIZE;
constexpr std::size_t LENGTH_PREFIX = 4;
constexpr std::size_t KEPT_INBOX_CAPACITY = 64 * 1024;
constexpr std::chrono::seconds LINGER(5);

std::size_t claimedSize(std::string_view bytes) {
    const std::size_t size = boost::endian::load_little_u32(reinterpret_cast<const unsigned char*>(bytes.data()));
    if (size < bson::BSONObj::MIN_SIZE || size > bson::BSONObj::MAX_SIZE)
        throw std::invalid_argument("frame claims " + std::to_string(size) + " bytes");
    return size;
}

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
                              handler(error);
                          });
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
        stream.async_read_some(
            boost::asio::buffer(chunk_),
            [self = shared_from_this()](const error_code& error, std::size_t size) { self->onRead(error, size); });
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
            inbox_.append(chunk_.data(), size);
            deliverFrames();
        } catch (const std::exception& failure) {
            return reject(failure.what());
        }
    }
    readOn();
}

void SocketConnection::deliverFrames() {
    std::string_view rest = inbox_;
    while (!paused_ && rest.size() >= LENGTH_PREFIX) {
        const std::size_t size = claimedSize(rest);
        if (rest.size() < size)
            break;
        onFrame_(Frame::decode(bson::BSONObj::fromBytes(rest.substr(0, size))));
        rest.remove_prefix(size);
    }
    if (rest.size() == inbox_.size())
        return;
    inbox_.erase(0, inbox_.size() - rest.size());
    if (inbox_.capacity() > KEPT_INBOX_CAPACITY)
        inbox_.shrink_to_fit();
}

void SocketConnection::send(const Frame& frame) {
    send(frame, {});
}

void SocketConnection::send(const Frame& frame, WrittenHandler onWritten) {
    boost::asio::post(*service_, [self = shared_from_this(), bytes = frame.encode(), onWritten = std::move(onWritten)] {
        self->enqueue(bytes, onWritten);
    });
}

void SocketConnection::enqueue(bson::BSONObj frame, WrittenHandler onWritten) {
    if (ended_)
        return;
    backlog_ += frame.size();
    if (backlog_ > MAX_BACKLOG)
        return reject("peer does not read");
    outbox_.push_back(std::move(frame));
    writtenHandlers_.push_back(std::move(onWritten));
    if (outbox_.size() == 1)
        write();
}

void SocketConnection::write() {
    withStream([&](auto& stream) {
        boost::asio::async_write(
            stream, boost::asio::buffer(outbox_.front().bytes()),
            [self = shared_from_this()](const error_code& error, std::size_t) { self->onWritten(error); });
    });
}

void SocketConnection::onWritten(const error_code& error) {
    if (error) {
        outbox_.clear();
        writtenHandlers_.clear();
        return drop(error.message());
    }
    backlog_ -= outbox_.front().size();
    outbox_.pop_front();
    const WrittenHandler written = std::move(writtenHandlers_.front());
    writtenHandlers_.pop_front();
    error_code ignored;
    if (!outbox_.empty())
        write();
    else if (ended_)
        socket_.shutdown(Socket::shutdown_send, ignored);
    if (written)
        written();
}

void SocketConnection::close() {
    boost::asio::post(*service_, [self = shared_from_this()] {
        if (self->ended_)
            return;
        error_code ignored;
        if (self->outbox_.empty())
            self->socket_.shutdown(Socket::shutdown_send, ignored);
        self->lingerTimer_.expires_after(LINGER);
        self->lingerTimer_.async_wait([self](const error_code&) { self->drop("closed by this side"); });
        self->end("closed by this side");
        if (self->paused_)
            self->readOn();
    });
}

void SocketConnection::abort() {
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
    error_code ignored;
    socket_.close(ignored);
    lingerTimer_.cancel();
    end(reason);
}

void SocketConnection::end(const std::string& reason) {
    ended_ = true;
    onFrame_ = nullptr;
    inbox_ = std::string();
    if (const auto onEnd = std::exchange(onEnd_, nullptr))
        onEnd(reason);
}

} // namespace net
