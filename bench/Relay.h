#pragma once

#include <array>
#include <boost/asio/ip/tcp.hpp>
#include <thread>

namespace bench {

/// Forwards the bytes of one caller to the agent and back, on one thread of its own, and looks at none of them.
/// Owned and called by the main thread.
class Relay {
public:
    explicit Relay(const std::string& agentAddress);
    ~Relay();

    const std::string& address() const { return address_; }

private:
    using Socket = boost::asio::ip::tcp::socket;
    using Buffer = std::array<char, 16384>;

    void forward(Socket& from, Socket& to, Buffer& buffer);

    boost::asio::io_context service_{1};
    boost::asio::ip::tcp::acceptor acceptor_;
    Socket caller_{service_};
    Socket agent_{service_};
    Buffer calls_;
    Buffer answers_;
    std::string address_;
    std::thread thread_;
};

} // namespace bench
