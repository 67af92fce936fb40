#include <filesystem>
#include <future>

#include "BusyAgent.h"
#include "StressHost.h"
#include "Trader.h"
#include "support/LogCapture.h"
#include "utils/io_service_pool.h"

namespace test {
namespace {

constexpr int ACCOUNTS = 8;
constexpr int VISITS = 40;
constexpr int BURST = 5;

int openSockets() {
    int count = 0;
    std::error_code closedMeanwhile;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        count += std::filesystem::read_symlink(entry, closedMeanwhile).string().rfind("socket:", 0) == 0;
    return count;
}

std::string accountName(int number) {
    return "u" + std::to_string(number);
}

void sendBurst(Trader& trader) {
    for (int orderRef = 1; orderRef <= BURST; ++orderRef)
        trader.order(orderRef);
}

enum class Leaving { LogsOut, LogsOutWhileTrading, VanishesWhileTrading, VanishesInLogin, Count };

void visit(Trader trader, Leaving leaving) {
    trader.logIn();
    if (leaving == Leaving::VanishesInLogin || !trader.awaitAnswers())
        return;
    sendBurst(trader);
    if (leaving == Leaving::VanishesWhileTrading || (leaving == Leaving::LogsOut && !trader.awaitAnswers()))
        return;
    trader.logOut();
    trader.awaitAnswers();
}

void comeAndGo(StressHost& host, Tally& tally) {
    std::vector<std::future<void>> threads;
    for (int account = 0; account < ACCOUNTS; ++account)
        threads.push_back(std::async(std::launch::async, [&, account] {
            for (int round = 0; round < VISITS; ++round) {
                host.announceAndReload();
                visit(Trader(host.address(), accountName(account), tally),
                      static_cast<Leaving>((account + round) % static_cast<int>(Leaving::Count)));
            }
        }));
    for (auto& thread : threads)
        thread.get();
}

/// Each trader has one call that the agent holds, and a burst somewhere on its way.
std::vector<Trader> leaveCallsInFlight(const StressHost& host, BusyAgent& agent, Tally& tally) {
    agent.cutting = false;
    std::vector<Trader> traders;
    for (int account = 0; account < ACCOUNTS; ++account) {
        Trader& trader = traders.emplace_back(host.address(), accountName(account), tally);
        trader.logIn();
        EXPECT_TRUE(trader.awaitAnswers());
        trader.order(BusyAgent::HELD_ORDER_REF);
        EXPECT_EQ(agent.held.take(), accountName(account));
    }
    for (Trader& trader : traders)
        sendBurst(trader);
    traders.front().readFrame();
    return traders;
}

TEST(Stress, NothingIsLostMisdeliveredOrLeftBehind) {
    const LogCapture log("INFO");
    const int socketsBefore = openSockets();
    auto& pool = utils::thread::io_service_pool::instance();
    Tally tally;
    {
        BusyAgent agent;
        std::vector<Trader> traders;
        {
            StressHost host(agent.address());
            comeAndGo(host, tally);
            traders = leaveCallsInFlight(host, agent, tally);
            host.deleteBroker();
        }
        for (Trader& trader : traders)
            while (trader.readFrame()) {
            }
        // The agent is still there, so this only returns if the broker has closed its own links.
        pool.shutdown();
    }

    EXPECT_GT(tally.reports, 0);
    EXPECT_GT(tally.notices, 0);
    EXPECT_GT(tally.closedByHost, 0);
    EXPECT_GT(log.lines("add session").size(), std::size_t{ACCOUNTS});
    EXPECT_EQ(log.lines("destory session").size(), log.lines("add session").size());
    EXPECT_EQ(pool.users(), 0);
    EXPECT_EQ(openSockets(), socketsBefore);
}

} // namespace
} // namespace test
