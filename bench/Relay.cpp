/*
 * Accepts one caller, connects to the agent and copies bytes both ways, each direction in a read
 * that starts itself again. On the plain road one thread reads and writes directly; on the
 * threaded road a chunk is posted from service to service and the last one writes it. While the
 * services run, each socket is used by one thread, so nothing is locked.
 */
#include "Relay.h"

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include "net/Address.h"

namespace bench {

namespace asio = boost::asio;
using asio::ip::tcp;

Relay::Relay(const std::string& agentAddress, Road road)
    : acceptor_(network_.service, {asio::ip::address_v4::loopback(), 0}),
      caller_(network_.service),
      agent_(road == Road::Plain ? network_.service : stages_[1].service) {
    if (road == Road::Threaded) {
        calls_ = {&stages_[1].service};
        answers_ = {&stages_[2].service, &network_.service};
    }
    address_ = "127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port());
    agent_.connect({asio::ip::address_v4::loopback(), net::Address::parse(agentAddress).port});
    agent_.set_option(tcp::no_delay(true));
    acceptor_.async_accept(caller_, [this](boost::system::error_code error) {
        if (error)
            return;
        caller_.set_option(tcp::no_delay(true));
        forward(caller_, agent_, callBytes_, calls_);
        // Posted, so that the first read of the agent's socket starts on the thread that serves
        // it.
        asio::post(agent_.get_executor(), [this] { forward(agent_, caller_, answerBytes_, answers_); });
    });
    for (Stage& stage : stages_)
        stage.thread = std::thread([&stage] { stage.service.run(); });
}

Relay::~Relay() {
    // The work guards keep run() from returning by itself, so a join without this stop would wait
    // forever.
    for (Stage& stage : stages_)
        stage.service.stop();
    for (Stage& stage : stages_)
        stage.thread.join();
}

void Relay::forward(Socket& from, Socket& to, Buffer& buffer, const Steps& steps) {
    from.async_read_some(asio::buffer(buffer), [&](boost::system::error_code error, std::size_t size) {
        if (error)
            return;
        // The next read reuses the buffer, so bytes that are posted on need a copy of their own.
        if (steps.empty())
            asio::write(to, asio::buffer(buffer, size), error);
        else
            pass(steps, 0, std::string(buffer.data(), size), to);
        if (!error)
            forward(from, to, buffer, steps);
    });
}

// With two steps, step 0 only posts again and step 1 writes.
void Relay::pass(const Steps& steps, std::size_t step, std::string bytes, Socket& to) {
    asio::post(*steps[step], [this, &steps, step, bytes = std::move(bytes), &to]() mutable {
        if (step + 1 < steps.size())
            return pass(steps, step + 1, std::move(bytes), to);
        boost::system::error_code ignored;
        asio::write(to, asio::buffer(bytes), ignored);
    });
}

} // namespace bench
