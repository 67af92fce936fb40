#include "support/Peer.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/endian/conversion.hpp>
#include <system_error>
#include <utility>

#include "net/Address.h"
#include "support/Inbox.h"

namespace test {
namespace {

int checked(int result, const char* what) {
    if (result < 0)
        throw std::system_error(errno, std::generic_category(), what);
    return result;
}

int newSocket() {
    return checked(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0), "socket");
}

/// One that may take a port again while the links that it accepted linger.
int newPortSocket() {
    const int descriptor = newSocket();
    const int on = 1;
    checked(setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on), "setsockopt");
    return descriptor;
}

sockaddr_in loopback(std::uint16_t port) {
    return {AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}};
}

bool readable(int descriptor, std::chrono::milliseconds patience) {
    pollfd wanted{descriptor, POLLIN, 0};
    return checked(poll(&wanted, 1, static_cast<int>(patience.count())), "poll") > 0;
}

} // namespace

Peer::Peer(int descriptor) : descriptor_(descriptor) {
    const int on = 1;
    const timeval patience{PATIENCE.count(), 0};
    setsockopt(descriptor_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    setsockopt(descriptor_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    setsockopt(descriptor_, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
}

Peer Peer::connect(const std::string& address) {
    Peer peer(newSocket());
    const sockaddr_in target = loopback(net::Address::parse(address).port);
    checked(::connect(peer.descriptor_, reinterpret_cast<const sockaddr*>(&target), sizeof target), "connect");
    return peer;
}

Peer::Peer(Peer&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

Peer& Peer::operator=(Peer&& other) noexcept {
    std::swap(descriptor_, other.descriptor_);
    return *this;
}

bool Peer::sendBytes(std::string_view bytes) const {
    while (!bytes.empty()) {
        const auto sent = ::send(descriptor_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0)
            return false;
        bytes.remove_prefix(sent);
    }
    return true;
}

bool Peer::read(char* into, std::size_t size) const {
    while (size > 0) {
        const auto got = recv(descriptor_, into, size, 0);
        if (got < 0 && errno == EAGAIN)
            throw std::runtime_error("the other side sent nothing");
        if (got <= 0)
            return false;
        into += got;
        size -= got;
    }
    return true;
}

std::optional<std::string> Peer::receiveBytes() const {
    constexpr std::size_t PREFIX = 4;
    std::string bytes(PREFIX, '\0');
    if (!read(bytes.data(), PREFIX))
        return std::nullopt;
    bytes.resize(boost::endian::load_little_u32(reinterpret_cast<const unsigned char*>(bytes.data())));
    if (!read(bytes.data() + PREFIX, bytes.size() - PREFIX))
        return std::nullopt;
    return bytes;
}

net::Frame Peer::receive() const {
    const auto bytes = receiveBytes();
    if (!bytes)
        throw std::runtime_error("the other side closed the link");
    return net::Frame::decode(bson::BSONObj::fromBytes(*bytes));
}

net::Frame Peer::receive(std::chrono::milliseconds patience) const {
    if (!readable(descriptor_, patience))
        throw std::runtime_error("the other side sent nothing within " + std::to_string(patience.count()) + " ms");
    return receive();
}

void Peer::close() {
    if (descriptor_ >= 0)
        ::close(std::exchange(descriptor_, -1));
}

Port::Port() : descriptor_(newPortSocket()) {
    sockaddr_in bound = loopback(0);
    socklen_t size = sizeof bound;
    checked(bind(descriptor_, reinterpret_cast<const sockaddr*>(&bound), size), "bind");
    checked(getsockname(descriptor_, reinterpret_cast<sockaddr*>(&bound), &size), "getsockname");
    address_ = "127.0.0.1:" + std::to_string(ntohs(bound.sin_port));
}

Port::~Port() {
    ::close(descriptor_);
}

void Port::listen() const {
    checked(::listen(descriptor_, SOMAXCONN), "listen");
}

void Port::refuse() {
    ::close(descriptor_);
    descriptor_ = newPortSocket();
    const sockaddr_in bound = loopback(net::Address::parse(address_).port);
    checked(bind(descriptor_, reinterpret_cast<const sockaddr*>(&bound), sizeof bound), "bind");
}

Peer Port::accept() const {
    if (!readable(descriptor_, PATIENCE))
        throw std::runtime_error("nobody connected to " + address_);
    return Peer(checked(accept4(descriptor_, nullptr, nullptr, SOCK_CLOEXEC), "accept"));
}

bool Port::hasCaller() const {
    return readable(descriptor_, {});
}

} // namespace test
