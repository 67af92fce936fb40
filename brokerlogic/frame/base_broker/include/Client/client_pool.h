#pragma once

#include <boost/core/noncopyable.hpp>
#include <boost/enable_shared_from_this.hpp>
#include <boost/function.hpp>
#include <mutex>
#include <vector>

#include "Client/base_client.h"

namespace utils {

/// A fixed set of clients, handed out in turn, with one combined status. Its manager owns it through a shared pointer,
/// fills it before `start` and is the only one to `destroy` it; in between any thread may call it. Kept for the generic
/// frame; this module's broker does not use it.
class client_pool : private boost::noncopyable, public boost::enable_shared_from_this<client_pool> {
public:
    using ClientPtr = boost::shared_ptr<base_client>;

    explicit client_pool(std::string name) : name(std::move(name)) {}
    virtual ~client_pool() { destroy(); }

    /// A client that the factory fails to make is reported on standard output and left out.
    void init(int count, boost::function<ClientPtr(const std::string&)> factory);
    void addClient(const ClientPtr& client);
    /// The next connected client. Throws std::logic_error when there is none.
    const ClientPtr& getClient();

    void start(bool async);
    /// Both only post the work to each client's service.
    void stop();
    void destroy();

    static std::string statusName(int status);

    /// Emitted under the pool's lock, so a slot must not set a client's status.
    boost::signals2::signal<void(const std::string&, int)> statusSignal;
    const std::string name;

private:
    void onStatus(int clientStatus);
    void postToEach(void (base_client::*operation)());

    std::vector<ClientPtr> clients;
    std::atomic<std::uint64_t> counter{0};
    std::mutex mutex;
    int status = DISCONNECTED;
};

} // namespace utils
