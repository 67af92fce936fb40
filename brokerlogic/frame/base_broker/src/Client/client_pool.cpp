#include "Client/client_pool.h"

#include <boost/asio/post.hpp>
#include <iostream>

#include "Common/Errors.h"
#include "Common/Log.h"

namespace utils {
namespace {

using broker::formatText;

constexpr char POOL_DISCONNECTED[] = "client pool disconnected";

void print(const std::string& line) {
    std::cout << line + "\n" << std::flush;
}

} // namespace

void client_pool::init(int count, boost::function<ClientPtr(const std::string&)> factory) {
    for (int index = 0; index < count; ++index) {
        const std::string clientName = formatText("%s-c-%d", name, index);
        try {
            addClient(factory(clientName));
        } catch (...) {
            print(formatText("failed to create client [%s], %s", clientName, broker::currentReason()));
        }
    }
}

void client_pool::addClient(const ClientPtr& client) {
    using Slot = decltype(client->statusSignal)::slot_type;
    client->statusSignal.connect(Slot([this](int reported) { onStatus(reported); }).track(shared_from_this()));
    clients.push_back(client);
}

const client_pool::ClientPtr& client_pool::getClient() {
    // One start for the whole scan: with a fresh turn for each try, concurrent callers could miss the only connected
    // one.
    if (clients.empty())
        throw std::logic_error(POOL_DISCONNECTED);
    const std::uint64_t first = counter++;
    for (std::size_t skipped = 0; skipped < clients.size(); ++skipped) {
        const ClientPtr& client = clients[(first + skipped) % clients.size()];
        if (client->isConnected()) {
            counter += skipped;
            return client;
        }
    }
    // Every client had its turn, so the next call begins where this one would have gone on.
    counter += clients.size() - 1;
    throw std::logic_error(POOL_DISCONNECTED);
}

void client_pool::start(bool async) {
    for (const ClientPtr& client : clients)
        client->start(async);
}

void client_pool::stop() {
    postToEach(&base_client::stop);
}

void client_pool::destroy() {
    const std::lock_guard lock(mutex);
    postToEach(&base_client::destroy);
    clients.clear();
}

void client_pool::postToEach(void (base_client::*operation)()) {
    for (const ClientPtr& client : clients) {
        boost::asio::post(*client->getIoService(), [client, operation] {
            try {
                (*client.*operation)();
            } catch (...) {
                BROKER_LOG(Error, "failed to stop a client, %s", broker::currentError().second);
            }
        });
    }
}

void client_pool::onStatus(int clientStatus) {
    // The scan is under the lock too: a stale result stored late would outlast the truth.
    const std::lock_guard lock(mutex);
    const bool connected =
        clientStatus == CONNECTED ||
        std::any_of(clients.begin(), clients.end(), [](const auto& client) { return client->isConnected(); });
    const int combined = connected ? CONNECTED : DISCONNECTED;
    if (combined == status)
        return;
    print(formatText("client pool [%s] status changed [%s(%d) -> %s(%d)]", name, statusName(status), status,
                     statusName(combined), combined));
    status = combined;
    statusSignal(name, combined);
}

std::string client_pool::statusName(int status) {
    switch (status) {
        case CONNECTED: return "CONNECTED";
        case DISCONNECTED: return "DISCONNECTED";
        case CONNECTING: return "CONNECTING";
        default: return "";
    }
}

} // namespace utils
