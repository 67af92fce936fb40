#include <gmock/gmock.h>

#include "Protocol/SwapMap.h"
#include "support/Thrown.h"

namespace test {
namespace {

TEST(SwapMap, ValueOfAnotherTypeHasNoPair) {
    const utils::SwapValuePair pairs[] = {{'1', 10}};
    const utils::SwapMapDef rows[] = {{"a", "b", pairs}, {"a", "c", pairs, 0}};
    const utils::SwapMap maps(rows, 2);
    EXPECT_EQ(boost::any_cast<int>(maps.swap("a", "b", '1')), 10);
    EXPECT_EQ(boost::any_cast<int>(maps.swap("a", "c", 49)), 0);

    EXPECT_EQ(thrownText([&] { maps.swap("a", "b", 49); }), "swap value pair [a-b] not found");
}

TEST(SwapMap, MissingMapIsThrownButGivesAStringSwapTheEmptyText) {
    const utils::SwapValuePair pairs[] = {{'1', 10}};
    const utils::SwapMapDef rows[] = {{"a", "b", pairs}};
    const utils::SwapMap maps(rows, 1);
    EXPECT_EQ(thrownText([&] { maps.swap("c", "a", 1); }), "swap value map [c-a] not found");
    std::string text = "kept";
    EXPECT_EQ(maps.swapString(text, "c", "a", std::string()), "");
}

} // namespace
} // namespace test
