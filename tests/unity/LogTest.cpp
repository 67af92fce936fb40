#include "Common/Log.h"

#include <gmock/gmock.h>

#include "support/LogCapture.h"

namespace test {
namespace {

TEST(Log, BuildsTextOnlyForLevelsThatAreOn) {
    const LogCapture log("INFO");
    int built = 0;
    BROKER_LOG(Debug, "%d", ++built);
    BROKER_LOG(Warn, "%s seq: %ld, %d", "网关 100%", std::int64_t{1} << 40, ++built);
    EXPECT_THAT(log.lines(), testing::ElementsAre("WARN 网关 100% seq: 1099511627776, 1"));
}

TEST(Log, SaysWhereItCameFrom) {
    const LogCapture log("INFO");
    BROKER_LOG(Info, "here");
    EXPECT_EQ(log.lastLocation(), "tests/unity/LogTest.cpp TestBody");
}

} // namespace
} // namespace test
