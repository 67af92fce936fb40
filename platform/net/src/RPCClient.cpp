#include "net/RPCClient.h"

#include <atomic>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <condition_variable>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "net/BlockingCalls.h"
#include "net/Connector.h"
#include "utils/VKError.h"

namespace net {
namespace {

using Clock = std::chrono::steady_clock;

bson::BSONObj errorDocument(int id, const std::string& message) {
    return utils::VKError(id, message).toObj();
}

// One caller's failure must not cost the others their callbacks, or the link.
template <class Function, class... Arguments>
void invoke(const Function& function, const Arguments&... arguments) {
    try {
        if (function)
            function(arguments...);
    } catch (...) {
        std::cerr << "RPC callback failed\n";
    }
}

void fail(const RPCClient::Callback& callback, const bson::BSONObj& error) {
    invoke(callback, bson::BSONObj(), error, true);
}

struct BlockingCalls {
    std::mutex mutex;
    std::condition_variable changed;
    bool cancelled = false;
};

BlockingCalls& blockingCalls() {
    static BlockingCalls calls;
    return calls;
}

} // namespace

/// The client's state, kept alive by the work posted for it. But for the settings and `nextSeq`, only the thread of
/// its service touches it.
class RPCClient::Link : public std::enable_shared_from_this<Link> {
public:
    explicit Link(boost::shared_ptr<boost::asio::io_service> service)
        : service_(std::move(service)), timer_(*service_) {}

    template <class Work>
    void post(Work work) {
        boost::asio::post(*service_, [self = shared_from_this(), work = std::move(work)] { work(*self); });
    }

    RPCClientConfig config() const {
        const std::lock_guard lock(configMutex_);
        return config_;
    }

    void configure(RPCClientConfig config) {
        const std::lock_guard lock(configMutex_);
        config_ = std::move(config);
    }

    std::int64_t nextSeq() { return ++lastSeq_; }

    void setNotificationFunc(NotificationFunc func) { onNotification_ = std::move(func); }

    void connect(const Callback& onOutcome, const Callback& onDrop) {
        close("link replaced");
        const RPCClientConfig settings = config();
        requestTimeout_ = settings.requestTimeout;
        onOutcome_ = onOutcome;
        onDrop_ = onDrop;
        attempt_ = Connector::connect(service_, settings,
                                      [self = shared_from_this()](const auto& connection, const auto& failure) {
                                          self->onAttemptEnded(connection, failure);
                                      });
    }

    void disconnect() {
        onNotification_.clear();
        close("client stopped");
    }

    bool onItsThread() const { return service_->get_executor().running_in_this_thread(); }

    /// A caller on this thread, inside its own call, hears of a failure only later.
    void request(const Frame& call, const Callback& callback, bool callerWaits = false) {
        const auto failure = [&](const std::string& reason) {
            const auto error = errorDocument(ERR_NO_LINK, reason);
            if (callerWaits)
                post([callback, error](Link&) { fail(callback, error); });
            else
                fail(callback, error);
        };
        if (!connection_)
            return failure("no link to [" + config().address + "]");
        try {
            connection_->send(call);
        } catch (const std::exception& error) {
            return failure(error.what());
        }
        const auto deadline = requestTimeout_ > RPCClientConfig::Timeout::zero() ? Clock::now() + requestTimeout_
                                                                                 : Clock::time_point::max();
        open(call.seq, {callback, deadline});
        watchDeadlines();
    }

private:
    struct OpenCall {
        Callback callback;
        Clock::time_point deadline;
    };
    using OpenCalls = std::map<std::int64_t, OpenCall>;

    // The node of the last call answered takes the next call, so that a call in its turn costs the map no allocation.
    void open(std::int64_t seq, OpenCall call) {
        if (spareCall_.empty()) {
            calls_.emplace(seq, std::move(call));
            return;
        }
        spareCall_.key() = seq;
        spareCall_.mapped() = std::move(call);
        calls_.insert(std::move(spareCall_));
    }

    void onAttemptEnded(const NetConnectionPtr& connection, const std::string& failure) {
        if (!connection)
            return close(failure);
        attempt_.reset();
        connection_ = connection;
        // A link that this side has given up may still report before it has ended.
        connection->start(
            [self = shared_from_this(), source = connection.get()](const Frame& frame) {
                if (self->connection_.get() == source)
                    self->onFrame(frame);
            },
            [self = shared_from_this(), source = connection.get()](const std::string& reason) {
                if (self->connection_.get() == source)
                    self->onLost("link lost: " + reason);
            });
        invoke(std::exchange(onOutcome_, {}), bson::BSONObj(), bson::BSONObj(), false);
    }

    void onFrame(const Frame& frame) {
        if (frame.type == Frame::Type::Notification) {
            invoke(onNotification_, frame.func, frame.body);
        } else if (frame.type == Frame::Type::Answer) {
            if (auto call = calls_.extract(frame.seq)) {
                invoke(call.mapped().callback, frame.body, frame.error, true);
                call.mapped().callback.clear();
                spareCall_ = std::move(call);
            }
        }
    }

    void onLost(const std::string& reason) {
        const Callback onDrop = onDrop_;
        close(reason);
        fail(onDrop, errorDocument(ERR_NO_LINK, reason));
    }

    void close(const std::string& reason) {
        if (attempt_)
            std::exchange(attempt_, nullptr)->cancel();
        if (connection_)
            std::exchange(connection_, nullptr)->abort();
        timer_.cancel();
        onDrop_.clear();
        const auto error = errorDocument(ERR_NO_LINK, reason);
        fail(std::exchange(onOutcome_, {}), error);
        for (const auto& entry : std::exchange(calls_, {}))
            fail(entry.second.callback, error);
    }

    // Calls expire in the order of their numbers, so one timer for the oldest serves them all.
    void watchDeadlines() {
        if (watching_ || calls_.empty())
            return;
        watching_ = true;
        timer_.expires_at(calls_.begin()->second.deadline);
        timer_.async_wait([self = shared_from_this()](const boost::system::error_code&) {
            self->watching_ = false;
            self->expireCalls();
            self->watchDeadlines();
        });
    }

    void expireCalls() {
        while (!calls_.empty() && calls_.begin()->second.deadline <= Clock::now())
            fail(calls_.extract(calls_.begin()).mapped().callback, errorDocument(ERR_TIMED_OUT, "request timed out"));
    }

    boost::shared_ptr<boost::asio::io_service> service_;
    mutable std::mutex configMutex_;
    RPCClientConfig config_;
    std::atomic<std::int64_t> lastSeq_{0};

    boost::shared_ptr<Connector> attempt_;
    NetConnectionPtr connection_;
    Callback onOutcome_;
    Callback onDrop_;
    NotificationFunc onNotification_;

    OpenCalls calls_;
    OpenCalls::node_type spareCall_;
    RPCClientConfig::Timeout requestTimeout_{};
    boost::asio::steady_timer timer_;
    bool watching_ = false;
};

RPCClient::RPCClient(const boost::shared_ptr<boost::asio::io_service>& service, const std::string& /*bindAddress*/,
                     int /*bindPort*/)
    : link_(std::make_shared<Link>(service)) {}

RPCClient::~RPCClient() {
    destroy();
}

void RPCClient::setConfig(const RPCClientConfig& config) {
    link_->configure(config);
}

void RPCClient::setAddress(std::string address) {
    RPCClientConfig config = link_->config();
    config.address = std::move(address);
    link_->configure(std::move(config));
}

std::string RPCClient::remoteAddress() const {
    return link_->config().address;
}

void RPCClient::setNotificationFunc(const NotificationFunc& func) {
    link_->post([func](Link& link) { link.setNotificationFunc(func); });
}

void RPCClient::emitSubscribe(const std::string& func, const bson::BSONObj& /*param*/, const Callback& callback) {
    if (func == CONNECT_FUNC)
        link_->post([callback](Link& link) { link.connect(callback, callback); });
    else if (func == DISCONNECT_FUNC)
        destroy();
    else
        throw std::invalid_argument("unknown subscription [" + func + "]");
}

bson::BSONObj RPCClient::subscribe(const std::string& func, const bson::BSONObj& /*param*/, const Callback& callback,
                                   std::int64_t& id) {
    if (func != CONNECT_FUNC)
        throw std::invalid_argument("unknown subscription [" + func + "]");
    id = link_->nextSeq();

    const auto outcome = std::make_shared<std::optional<bson::BSONObj>>();
    const Callback onOutcome = [outcome](const bson::BSONObj&, const bson::BSONObj& error, const bool&) {
        const std::lock_guard lock(blockingCalls().mutex);
        *outcome = error;
        blockingCalls().changed.notify_all();
    };
    link_->post([onOutcome, callback](Link& link) { link.connect(onOutcome, callback); });

    std::unique_lock lock(blockingCalls().mutex);
    blockingCalls().changed.wait(lock, [&] { return outcome->has_value() || blockingCalls().cancelled; });
    if (!outcome->has_value())
        throw errorDocument(ERR_NO_LINK, "process is ending");
    if (!outcome->value().isEmpty())
        throw outcome->value();
    return {};
}

std::int64_t RPCClient::emitRequest(const std::string& func, const bson::BSONObj& param, const Callback& callback,
                                    int /*flags*/) {
    const std::int64_t seq = link_->nextSeq();
    // On the link's own thread the call goes out at once: a post would only hand it to this same thread later.
    if (link_->onItsThread())
        link_->request(Frame::call(seq, func, param), callback, true);
    else
        link_->post([call = Frame::call(seq, func, param), callback](Link& link) { link.request(call, callback); });
    return seq;
}

void RPCClient::destroy() {
    link_->post([](Link& link) { link.disconnect(); });
}

void cancelBlockingCalls() {
    const std::lock_guard lock(blockingCalls().mutex);
    blockingCalls().cancelled = true;
    blockingCalls().changed.notify_all();
}

} // namespace net
