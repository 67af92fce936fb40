#pragma once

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

    /// Bytes for a link that has ended are dropped.
    void sendBytes(std::string_view bytes) const;
    void send(const net::Frame& frame) const { sendBytes(frame.encode().bytes()); }

    /// The next frame's bytes, or nothing when the other side has closed.
    std::optional<std::string> receiveBytes() const;
    net::Frame receive() const;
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
    Peer accept() const;
    bool hasCaller() const;

private:
    int descriptor_;
    std::string address_;
};

} // namespace test
