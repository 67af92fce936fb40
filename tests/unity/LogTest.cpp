#include "Common/Log.h"

#include <gmock/gmock.h>

#include "Common/Secrets.h"
#include "support/Documents.h"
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

TEST(Log, MasksTheValuesOfSecretFieldsAtAnyDepth) {
    const auto document =
        doc("{'password': 'p', 'n': 1, 'records': [{'user_token': 't', 'id': 'a\\\"b'}, 'x'], "
            "'o': {'newPwd': 3, 'list': [[]]}}");
    EXPECT_EQ(broker::logText(document),
              "{ password: \"******\", n: 1, records: [ { user_token: \"******\", "
              "id: \"a\\\"b\" }, \"x\" ], o: { newPwd: \"******\", list: [ [] ] } }");
    EXPECT_EQ(broker::logText(document.getField("o")), "o: { newPwd: \"******\", list: [ [] ] }");
}

} // namespace
} // namespace test
