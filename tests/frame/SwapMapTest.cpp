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

broker::HostValue held(const boost::any& value) {
    broker::HostValue out;
    if (const auto* text = boost::any_cast<std::string>(&value))
        out.setText(*text);
    else if (const auto* character = boost::any_cast<char>(&value))
        out.setChar(*character);
    else if (const auto* real = boost::any_cast<double>(&value))
        out.setDouble(*real);
    else
        out.setInt(boost::any_cast<int>(value));
    return out;
}

// A host value translates to the text of its pair, whichever the type of the map's keys and values.
TEST(SwapMap, HostValueFindsTheTextOfItsPair) {
    const utils::SwapValuePair characters[] = {{'1', std::string("F1")}, {'2', 'B'}};
    const utils::SwapValuePair numbers[] = {{48, 7}, {49, 2.5}};
    const utils::SwapValuePair texts[] = {{std::string("SHFE"), std::string("F3")}};
    const utils::SwapMapDef rows[] = {
        {"c", "x", characters}, {"n", "x", numbers}, {"t", "x", texts, std::string("F0")}};
    const utils::SwapMap maps(rows, 3);
    const std::tuple<const char*, boost::any, std::optional<std::string>> cases[] = {
        {"c", '1', "F1"}, {"c", '2', "B"},  {"c", '3', std::nullopt},   {"c", 49, std::nullopt},
        {"n", 48, "7"},   {"n", 49, "2.5"}, {"n", '0', std::nullopt},   {"t", std::string("SHFE"), "F3"},
        {"t", 1, "F0"},   {"t", 2.5, "F0"}, {"t", std::string(""), ""},
    };
    for (const auto& [from, value, expected] : cases)
        EXPECT_EQ(maps.getMap(from, "x").findString(held(value)), expected) << from;
}

} // namespace
} // namespace test
