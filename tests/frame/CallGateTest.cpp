#include <gmock/gmock.h>

#include <future>
#include <thread>

#include "Common/CallGate.h"

namespace test {
namespace {

TEST(CallGate, ClosingWaitsForTheCallsInsideAndShutsOutTheRest) {
    broker::CallGate gate;
    std::promise<void> entered;
    std::promise<void> release;
    bool finished = false;
    std::thread caller([&] {
        // Calls nest.
        gate.pass([&] {
            gate.pass([&] {
                entered.set_value();
                release.get_future().wait();
                finished = true;
            });
        });
    });
    entered.get_future().wait();
    auto closing = std::async(std::launch::async, [&] {
        gate.close();
        return finished;
    });
    release.set_value();
    EXPECT_TRUE(closing.get());
    caller.join();

    bool ran = false;
    gate.pass([&] { ran = true; });
    EXPECT_FALSE(ran);
}

} // namespace
} // namespace test
