#pragma once

#include <array>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <thread>
#include <vector>

namespace bench {

/// Forwards the bytes of one caller to the agent and back, and looks at none of them. Owned and called by the main
/// thread.
///
/// A plain relay does all on one thread. A threaded one makes the hand-overs of a host: it reads the caller on a
/// network thread, posts the bytes to a client thread that writes them to the agent and reads its answers, and posts
/// these to a broker thread, which posts them to the network thread to be written.
class Relay {
public:
    enum class Road { Plain, Threaded };

    Relay(const std::string& agentAddress, Road road);
    ~Relay();

    const std::string& address() const { return address_; }

private:
    using Socket = boost::asio::ip::tcp::socket;
    using Buffer = std::array<char, 16384>;
    /// The services that bytes pass through by post, before the last of them writes them.
    using Steps = std::vector<boost::asio::io_context*>;

    struct Stage {
        boost::asio::io_context service{1};
        boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work{service.get_executor()};
        std::thread thread;
    };

    void forward(Socket& from, Socket& to, Buffer& buffer, const Steps& steps);
    void pass(const Steps& steps, std::size_t step, std::string bytes, Socket& to);

    std::array<Stage, 3> stages_;
    Stage& network_ = stages_[0];
    boost::asio::ip::tcp::acceptor acceptor_;
    Socket caller_;
    Socket agent_;
    Steps calls_;
    Steps answers_;
    Buffer callBytes_;
    Buffer answerBytes_;
    std::string address_;
};

} // namespace bench
