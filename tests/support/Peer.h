#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "net/Frame.h"

namespace test {

/// One end of a real loopback link, driven step by step by the thread that owns it.
/// Every wait throws when nothing happens within PATIENCE.
class Peer {
public:
    explicit Peer(int descriptor = -1);
    static Peer connect(const std::string& address);
    ~Peer() { close(); }
    Peer(Peer&& other) noexcept;
    Peer& operator=(Peer&& other) noexcept;

    /// Bytes for a link that has ended are dropped; then it returns false.
    bool sendBytes(std::string_view bytes) const;
    bool send(const net::Frame& frame) const { return sendBytes(frame.encode().bytes()); }

    /// The next frame's bytes, or nothing when the other side has closed.
    std::optional<std::string> receiveBytes() const;
    net::Frame receive() const;
    /// Throws unless the next frame begins to arrive within `patience`.
    net::Frame receive(std::chrono::milliseconds patience) const;
    /// Whether the other side closes before it sends another frame.
    bool ends() const { return !receiveBytes(); }

    void close();

private:
    bool read(char* into, std::size_t size) const;

    int descriptor_;
};

/// A free loopback port, owned by one thread. Connections are refused until `listen`.
class Port {
public:
    Port();
    ~Port();
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;

    const std::string& address() const { return address_; }
    void listen() const;
    /// Refuses connections again until the next `listen`, and lets go of those that were not accepted. The port stays
    /// this one's.
    void refuse();
    Peer accept() const;
    bool hasCaller() const;

private:
    int descriptor_;
    std::string address_;
};

} // namespace test
