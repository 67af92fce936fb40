#include "Caller.h"

#include <log4cxx/logger.h>

#include <stdexcept>

namespace sandbox {

namespace {

constexpr int LOGIN_STEPS = 2;

} // namespace

Caller::Caller(net::NetConnectionPtr link, Hand hand, Threads threads)
    : link_(std::move(link)), hand_(std::move(hand)), threads_(std::move(threads)) {}

void Caller::take(net::Frame call) {
    bool handNow = false, startWork = false, full = false, firstFull = false;
    {
        const std::lock_guard lock(mutex_);
        if (closing_)
            return;
        unanswered_.insert(call.seq);
        full = unanswered_.size() >= MAX_UNANSWERED;
        firstFull = full && !std::exchange(everFull_, true);
        handNow = mayHandAtOnce(call);
        if (handNow) {
            note(call);
        } else {
            startWork = !working_ && !awaitedLogin_;
            working_ = working_ || startWork;
            held_.push_back(std::move(call));
        }
    }
    // Called here, in the handler of the frame, it holds back the next frame already.
    if (full)
        link_->pauseReading();
    if (firstFull)
        LOG4CXX_INFO(log4cxx::Logger::getRootLogger(),
                     "connection [" << ip() << ":" << port() << "] has " << MAX_UNANSWERED
                                    << " calls unanswered: its next calls are read as answers go out");
    if (handNow)
        hand_(call, shared_from_this());
    if (startWork)
        threads_.aside([self = shared_from_this()] { self->workThrough(); });
}

bool Caller::mayHandAtOnce(const net::Frame& call) const {
    return !working_ && !awaitedLogin_ && held_.empty() && call.func != LOGIN_FUNC;
}

void Caller::note(const net::Frame& call) {
    if (call.func == LOGIN_FUNC) {
        loggedIn_ = true;
        awaitedLogin_ = call.seq;
        loginStepsOpen_ = LOGIN_STEPS;
    } else if (call.func == LOGOUT_FUNC) {
        loggedIn_ = false;
    }
}

void Caller::workThrough() {
    for (;;) {
        std::unique_lock lock(mutex_);
        if (closing_ || ended_ || awaitedLogin_ || held_.empty()) {
            working_ = false;
            const bool logOutNow = ended_ && std::exchange(loggedIn_, false);
            lock.unlock();
            if (logOutNow)
                logOut();
            return;
        }
        const net::Frame call = std::move(held_.front());
        held_.pop_front();
        note(call);
        lock.unlock();
        hand_(call, shared_from_this());
        if (call.func == LOGIN_FUNC)
            reportLoginStep();
    }
}

void Caller::end() {
    bool logOutNow = false;
    {
        const std::lock_guard lock(mutex_);
        ended_ = true;
        held_.clear();
        // A call that is being handed on finishes first; its thread logs out.
        logOutNow = !working_ && std::exchange(loggedIn_, false);
    }
    if (logOutNow)
        logOut();
}

void Caller::close() {
    dropHeld();
    link_->close();
}

void Caller::abort() {
    dropHeld();
    link_->abort();
}

void Caller::dropHeld() {
    const std::lock_guard lock(mutex_);
    closing_ = true;
    held_.clear();
}

void Caller::logOut() {
    hand_(net::Frame::call(0, LOGOUT_FUNC, {}), shared_from_this());
}

void Caller::start(FrameHandler, EndHandler) {
    throw std::logic_error("the host reads a client's connection itself");
}

void Caller::send(const net::Frame& frame) {
    send(frame, {});
}

void Caller::send(const net::Frame& frame, WrittenHandler onWritten) {
    if (frame.type != net::Frame::Type::Answer)
        return link_->send(frame, std::move(onWritten));
    link_->send(frame, [weak = weakSelf(), seq = frame.seq, onWritten = std::move(onWritten)] {
        if (const auto self = weak.lock())
            self->answered(seq);
        if (onWritten)
            onWritten();
    });
}

void Caller::answered(std::int64_t seq) {
    bool wake = false, loginAnswered = false;
    {
        const std::lock_guard lock(mutex_);
        const auto found = unanswered_.find(seq);
        if (ended_ || found == unanswered_.end())
            return;
        wake = unanswered_.size() == MAX_UNANSWERED;
        unanswered_.erase(found);
        loginAnswered = awaitedLogin_ == seq;
    }
    if (wake)
        link_->resumeReading();
    // The module may still be at work on the answer, and close the connection by work for the network thread: the
    // news goes round by the module's service, and so comes after.
    if (loginAnswered)
        threads_.answers([weak = weakSelf()] {
            if (const auto self = weak.lock())
                self->reportLoginStep();
        });
}

// For what the link or a service keeps: the caller keeps its link, and a service that has finished keeps what was
// posted to it.
boost::weak_ptr<Caller> Caller::weakSelf() {
    return shared_from_this();
}

void Caller::reportLoginStep() {
    threads_.network([weak = weakSelf()] {
        if (const auto self = weak.lock())
            self->loginStepDone();
    });
}

void Caller::loginStepDone() {
    bool startWork = false;
    {
        const std::lock_guard lock(mutex_);
        if (--loginStepsOpen_ > 0)
            return;
        awaitedLogin_.reset();
        startWork = !working_ && !closing_ && !ended_ && !held_.empty();
        working_ = working_ || startWork;
    }
    if (startWork)
        threads_.aside([self = shared_from_this()] { self->workThrough(); });
}

} // namespace sandbox
