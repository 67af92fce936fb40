/*
 * Opens one outgoing link: parses the address, looks up the host if it is a name, connects over
 * TCP and, if configured, performs the TLS handshake, all under one deadline. The work is a chain
 * of callbacks on the attempt's service, each holding a shared pointer that keeps the attempt
 * alive. A set handler_ means that the attempt is still open. Success, failure and cancelling each
 * empty it, so a callback that arrives late finds nothing to do and the handler runs at most once.
 */
#include "net/Connector.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/post.hpp>
#include <boost/make_shared.hpp>
#include <utility>

#include "SocketConnection.h"
#include "net/Address.h"
#include "utils/io_service_pool.h"

namespace net {
namespace {

using boost::asio::ip::tcp;
using boost::system::error_code;
using Endpoints = std::vector<tcp::endpoint>;

// Each service that resolves a name starts a thread for it, so all look-ups share one.
boost::asio::io_service& resolverService() {
    // Set up once, on first use, even if several threads get here together, and kept from then on.
    static const auto service = [] {
        auto& pool = utils::thread::io_service_pool::instance();
        auto borrowed = pool.get_io_service();
        pool.complete(reinterpret_cast<std::intptr_t>(borrowed.get()));
        return borrowed;
    }();
    return *service;
}

class Attempt final : public Connector, public boost::enable_shared_from_this<Attempt> {
public:
    Attempt(boost::shared_ptr<boost::asio::io_service> service, RPCClientConfig config, Handler handler)
        : service_(std::move(service)),
          config_(std::move(config)),
          handler_(std::move(handler)),
          socket_(*service_),
          deadline_(*service_) {}

    void begin() {
        // The attempt was cancelled between connect and this posted call, so nothing is opened.
        if (!handler_)
            return;
        try {
            address_ = Address::parse(config_.address);
            if (config_.useSsl)
                tls_ = makeClientTls(config_.caPath, address_.host);
        } catch (const std::exception& error) {
            // A bad address or unusable TLS settings reach the caller through the handler like any
            // other failure, instead of being thrown into the service's loop.
            return fail(error.what());
        }
        if (config_.connectTimeout > RPCClientConfig::Timeout::zero()) {
            deadline_.expires_after(config_.connectTimeout);
            // This also runs when the timer is cancelled. The error code can be ignored, because
            // handler_ is empty by then and fail does nothing.
            deadline_.async_wait([self = shared_from_this()](const error_code&) {
                self->fail(self->securing_ ? "timed out in the TLS handshake" : "timed out");
            });
        }
        error_code notAnAddress;
        const auto ip = boost::asio::ip::make_address(address_.host, notAnAddress);
        if (notAnAddress)
            resolve();
        else
            dial({}, {tcp::endpoint(ip, address_.port)});
    }

    void cancel() override {
        // Emptying handler_ first marks the attempt as over before anything is closed; a second
        // call returns here.
        if (!std::exchange(handler_, nullptr))
            return;
        error_code ignored;
        socket_.close(ignored);
        deadline_.cancel();
        if (link_)
            link_->abort();
    }

private:
    void resolve() {
        // Set only on this path, so the handshake gets an empty name when the host is an IP
        // address.
        serverName_ = address_.host;
        const auto resolver = std::make_shared<tcp::resolver>(resolverService());
        // Keeps this attempt's service running until the result is back.
        auto work = boost::asio::make_work_guard(*service_);
        // The callback holds the resolver, which would otherwise be destroyed, and the look-up
        // cancelled, when this function returns. The port is already a number, so no service name
        // is looked up.
        resolver->async_resolve(address_.host, std::to_string(address_.port), tcp::resolver::numeric_service,
                                [self = shared_from_this(), resolver, work](const error_code& error,
                                                                            const tcp::resolver::results_type& found) {
                                    // The look-up completes on the resolver's service, but the
                                    // attempt's members have no lock and belong to its own
                                    // service, so the result is copied and posted there.
                                    // Cancelling does not stop the look-up; a late result is
                                    // dropped by proceed or fail.
                                    boost::asio::post(*self->service_,
                                                      [self, error, endpoints = Endpoints(found.begin(), found.end())] {
                                                          if (error)
                                                              self->fail("name lookup failed: " + error.message());
                                                          else
                                                              self->dial({}, endpoints);
                                                      });
                                });
    }

    void dial(const error_code& error, const Endpoints& endpoints) {
        if (!proceed(error))
            return;
        // Tries the endpoints in turn until one accepts, so a host with several addresses fails
        // only if all of them do.
        boost::asio::async_connect(
            socket_, endpoints,
            [self = shared_from_this()](const error_code& failure, const tcp::endpoint&) { self->secure(failure); });
    }

    void secure(const error_code& error) {
        if (!proceed(error))
            return;
        // From here the socket belongs to link_, which is why cancel also aborts the link: closing
        // the moved-from socket_ would no longer reach the connection.
        link_ = boost::make_shared<SocketConnection>(service_, std::move(socket_), tls_);
        if (tls_) {
            securing_ = true;
            link_->handshake(serverName_, [self = shared_from_this()](const std::optional<std::string>& failure) {
                if (failure)
                    self->fail("TLS handshake failed: " + *failure);
                else
                    self->finish({});
            });
        } else {
            finish({});
        }
    }

    void finish(const error_code& error) {
        if (!proceed(error))
            return;
        deadline_.cancel();
        // handler_ is emptied before the call, so a handler that calls cancel does not abort the
        // link it has just been given.
        std::exchange(handler_, nullptr)(link_, {});
    }

    // False both when this step failed and when the attempt was already over. An operation aborted
    // by cancel arrives here with an error, but fail then has no handler to tell.
    bool proceed(const error_code& error) {
        if (error)
            fail(error.message());
        return handler_ != nullptr;
    }

    void fail(const std::string& reason) {
        // Copied because cancel empties the member. The handler is called last, when socket, timer
        // and link have been shut down.
        const Handler handler = handler_;
        cancel();
        if (handler)
            handler(nullptr, "cannot connect to [" + config_.address + "]: " + reason);
    }

    boost::shared_ptr<boost::asio::io_service> service_;
    RPCClientConfig config_;
    Handler handler_; ///< empty once the attempt is over
    Address address_;
    std::string serverName_;
    TlsContextPtr tls_;
    bool securing_ = false; ///< the socket is connected and the TLS handshake under way
    tcp::socket socket_;
    boost::asio::steady_timer deadline_;
    boost::shared_ptr<SocketConnection> link_;
};

} // namespace

boost::shared_ptr<Connector> Connector::connect(const boost::shared_ptr<boost::asio::io_service>& service,
                                                const RPCClientConfig& config, Handler handler) {
    const auto attempt = boost::make_shared<Attempt>(service, config, std::move(handler));
    // Posting, rather than calling begin, keeps the handler from running inside connect. The
    // posted function also holds the attempt, so the caller may drop the returned pointer.
    boost::asio::post(*service, [attempt] { attempt->begin(); });
    return attempt;
}

} // namespace net
