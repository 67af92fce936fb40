#pragma once

#include <boost/container/flat_set.hpp>
#include <boost/enable_shared_from_this.hpp>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

#include "net/NetConnection.h"

namespace sandbox {

inline constexpr char LOGIN_FUNC[] = "login";
inline constexpr char LOGOUT_FUNC[] = "logout";

/// A client's connection as the module sees it. It hands the client's calls on in the order they came, holds those
/// that follow a login until the module is done with the login's answer, and reads no further call while
/// MAX_UNANSWERED calls have not been answered. A call counts as answered once the first answer under its number has
/// gone out. Once the connection is closed, no further call is handed on.
///
/// Calls are handed on on the network thread, but for a login and the calls held behind one: those are worked
/// through on threads that may wait. Shared by the host, the module and those threads; `take` and `end` are for the
/// network thread, the NetConnection operations for any thread.
class Caller : public net::NetConnection, public boost::enable_shared_from_this<Caller> {
public:
    static constexpr std::size_t MAX_UNANSWERED = 256;

    using Hand = std::function<void(const net::Frame& call, const net::NetConnectionPtr& caller)>;
    using Post = std::function<void(std::function<void()> work)>;

    /// Where a caller's work runs.
    struct Threads {
        Post aside;   ///< a thread that may wait
        Post answers; ///< the service on which the module answers
        Post network; ///< the thread of the link, where the module also closes it
    };

    /// `hand` gives one call to the module.
    Caller(net::NetConnectionPtr link, Hand hand, Threads threads);

    /// A call that has arrived.
    void take(net::Frame call);
    /// The link has ended: the calls not handed on yet are dropped, and a login is followed by a logout.
    void end();

    const std::string& ip() const override { return link_->ip(); }
    std::uint16_t port() const override { return link_->port(); }
    /// Throws: the host has started the link, and its calls come through `take`.
    void start(FrameHandler onFrame, EndHandler onEnd) override;
    void send(const net::Frame& frame) override;
    void send(const net::Frame& frame, WrittenHandler onWritten) override;
    /// Both drop the calls not handed on yet, as they could not be answered.
    void close() override;
    void abort() override;
    void pauseReading() override { link_->pauseReading(); }
    void resumeReading() override { link_->resumeReading(); }

private:
    /// Under the lock: whether `call` may be handed on at once, on the network thread.
    bool mayHandAtOnce(const net::Frame& call) const;
    /// Under the lock, as `call` is handed on.
    void note(const net::Frame& call);
    void workThrough();
    /// On the network thread.
    void answered(std::int64_t seq);
    boost::weak_ptr<Caller> weakSelf();
    /// Tells the network thread that a step of the login is done.
    void reportLoginStep();
    void loginStepDone();
    void logOut();
    void dropHeld();

    const net::NetConnectionPtr link_;
    const Hand hand_;
    const Threads threads_;

    std::mutex mutex_;
    std::deque<net::Frame> held_;
    /// The numbers of the calls taken, held or handed on; kept flat, it keeps its room for the next calls.
    boost::container::flat_multiset<std::int64_t> unanswered_;
    std::optional<std::int64_t> awaitedLogin_;
    /// Of the login's answer and of its call into the module. The module may close the connection in either, by work
    /// for the network thread; the held calls go on once the news of both has come there after it.
    int loginStepsOpen_ = 0;
    bool working_ = false; ///< a thread aside works through the held calls
    bool loggedIn_ = false;
    bool closing_ = false;
    bool ended_ = false;
    bool everFull_ = false;
};

} // namespace sandbox
