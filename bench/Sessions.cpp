// What a session costs, with a real host and a real agent.
#include <cstdio>

#include "Caller.h"
#include "LocalBroker.h"
#include "Measure.h"
#include "Measurements.h"
#include "Relay.h"
#include "Samples.h"
#include "Server.h"

namespace bench {
namespace {

constexpr std::size_t ROUNDS = 50;
constexpr std::size_t ORDERS_PER_ROUND = 100;
constexpr std::size_t MANY_SESSIONS = 1000;
constexpr char AGENT_FUNC[] = "request";

bool counterAccepted(const bson::BSONObj& result) {
    return result.getField("error_no").asInt32() == 0;
}

/// Each order waits for the report of the one before, so that none queues behind other work.
void placeOrders(std::vector<double>& times, Caller& caller, const char* func, const bson::BSONObj& params,
                 bool (*accepted)(const bson::BSONObj&)) {
    for (std::size_t count = 0; count < ORDERS_PER_ROUND; ++count) {
        const Caller::Reply reply = caller.call(func, params);
        require(accepted(reply.result), "the order is accepted");
        caller.awaitNotification();
        times.push_back(reply.microseconds);
    }
}

} // namespace

void measureRoundTrip() {
    const Server agent = Server::agent();
    const Server host = Server::host(agent.address());
    Caller viaHost = Caller::loggedIn(host.address(), ACCOUNT);

    // The relay carries the module's own documents, for another account so that each link gets only its own reports.
    const Relay relay(agent.address());
    Caller viaRelay(relay.address());
    broker::FinalBroker<LocalBroker> encoder(OTHER_ACCOUNT);
    require(counterAccepted(viaRelay.call(AGENT_FUNC, encoder.lastCall()).result), "the relay's link is subscribed");
    encoder.ask("order", orderParams());

    std::vector<double> hostTimes, relayTimes;
    for (std::size_t round = 0; round < ROUNDS; ++round) {
        placeOrders(hostTimes, viaHost, "order", orderParams(), succeeded);
        placeOrders(relayTimes, viaRelay, AGENT_FUNC, encoder.lastCall(), counterAccepted);
    }
    // A refused order is answered as a success too; only the counter's list tells.
    recordsOf(viaHost.call("queryOrder", {}).result, hostTimes.size());
    std::printf("# round trip: host median %.1f us, p99 %.1f us; relay median %.1f us, p99 %.1f us\n",
                median(hostTimes), percentile(hostTimes, 99), median(relayTimes), percentile(relayTimes, 99));
    std::printf("round_trip_ratio %.2f\n", median(hostTimes) / median(relayTimes));
}

void measureThreads() {
    const Server agent = Server::agent();
    const Server host = Server::host(agent.address());
    std::vector<Caller> sessions;
    const auto threadsWith = [&](std::size_t count) {
        while (sessions.size() < count)
            sessions.push_back(Caller::loggedIn(host.address(), ACCOUNT));
        return host.threads();
    };
    const long withOne = threadsWith(1);
    const long withMany = threadsWith(MANY_SESSIONS);
    std::printf("# threads: %ld with one session, %ld with %zu\n", withOne, withMany, MANY_SESSIONS);
    std::printf("threads_added %ld\n", withMany - withOne);
}

} // namespace bench
