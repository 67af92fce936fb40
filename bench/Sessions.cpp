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

void keep(std::vector<double>& all, const std::vector<double>& some) {
    all.insert(all.end(), some.begin(), some.end());
}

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

/// A relay that carries the module's own documents, for an account of its own so that it gets only its own reports.
class RelayedLink {
public:
    RelayedLink(const std::string& agentAddress, Relay::Road road, const std::string& account)
        : relay_(agentAddress, road), caller_(relay_.address()), encoder_(account) {
        require(counterAccepted(caller_.call(AGENT_FUNC, encoder_.lastCall()).result),
                "the relay's link is subscribed");
        encoder_.ask("order", orderParams());
    }

    void placeOrders(std::vector<double>& times) {
        bench::placeOrders(times, caller_, AGENT_FUNC, encoder_.lastCall(), counterAccepted);
    }

private:
    const Relay relay_;
    Caller caller_;
    broker::FinalBroker<LocalBroker> encoder_;
};

} // namespace

void measureRoundTrip() {
    const Server agent = Server::agent();
    const Server host = Server::host(agent.address());
    Caller viaHost = Caller::loggedIn(host.address(), ACCOUNT);
    RelayedLink plain(agent.address(), Relay::Road::Plain, OTHER_ACCOUNT);
    RelayedLink threaded(agent.address(), Relay::Road::Threaded, THIRD_ACCOUNT);

    // Each round gives a ratio, so that a slow spell of the machine spoils one round, not the figure.
    std::vector<double> hostTimes, plainTimes, threadedTimes, plainRatios, threadedRatios;
    // The host is idle while the relays work.
    const double cpuBefore = host.cpuMicroseconds();
    for (std::size_t round = 0; round < ROUNDS; ++round) {
        std::vector<double> hostRound, plainRound, threadedRound;
        placeOrders(hostRound, viaHost, "order", orderParams(), succeeded);
        plain.placeOrders(plainRound);
        threaded.placeOrders(threadedRound);
        plainRatios.push_back(median(hostRound) / median(plainRound));
        threadedRatios.push_back(median(hostRound) / median(threadedRound));
        keep(hostTimes, hostRound);
        keep(plainTimes, plainRound);
        keep(threadedTimes, threadedRound);
    }
    const double hostMicroseconds = host.cpuMicroseconds() - cpuBefore;
    // A refused order is answered as a success too; only the counter's list tells.
    recordsOf(viaHost.call("queryOrder", {}).result, hostTimes.size());
    std::printf("# round trip: host median %.1f us, p99 %.1f us, CPU %.1f us an order\n", median(hostTimes),
                percentile(hostTimes, 99), hostMicroseconds / hostTimes.size());
    std::printf("# relays: plain median %.1f us, p99 %.1f us; threaded median %.1f us, p99 %.1f us\n",
                median(plainTimes), percentile(plainTimes, 99), median(threadedTimes), percentile(threadedTimes, 99));
    std::printf("round_trip_ratio %.2f\n", median(plainRatios));
    std::printf("threaded_round_trip_ratio %.2f\n", median(threadedRatios));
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
