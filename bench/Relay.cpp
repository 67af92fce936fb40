#include "Relay.h"

#include <boost/asio/write.hpp>

#include "net/Address.h"

namespace bench {

namespace asio = boost::asio;
using asio::ip::tcp;

Relay::Relay(const std::string& agentAddress) : acceptor_(service_, {asio::ip::address_v4::loopback(), 0}) {
    address_ = "127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port());
    agent_.connect({asio::ip::address_v4::loopback(), net::Address::parse(agentAddress).port});
    agent_.set_option(tcp::no_delay(true));
    acceptor_.async_accept(caller_, [this](boost::system::error_code error) {
        if (error)
            return;
        caller_.set_option(tcp::no_delay(true));
        forward(caller_, agent_, calls_);
        forward(agent_, caller_, answers_);
    });
    thread_ = std::thread([this] { service_.run(); });
}

Relay::~Relay() {
    service_.stop();
    thread_.join();
}

void Relay::forward(Socket& from, Socket& to, Buffer& buffer) {
    from.async_read_some(asio::buffer(buffer), [&](boost::system::error_code error, std::size_t size) {
        if (!error)
            asio::write(to, asio::buffer(buffer, size), error);
        if (!error)
            forward(from, to, buffer);
    });
}

} // namespace bench
