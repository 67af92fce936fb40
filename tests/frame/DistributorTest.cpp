#include <gmock/gmock.h>
#include <boost/make_shared.hpp>

#include "Distributor.h"

namespace test {
namespace {

/// Packets of these orders, all secondary, and the order in which a group files them.
const struct Filing {
    std::vector<int> orders;
    std::vector<int> filed; ///< indexes into `orders`
} FILINGS[] = {{{2, 0, 1}, {2, 1, 0}}, {{0, 0}, {0, 1}}, {{1, 1, 1}, {0, 1, 2}}, {{0, 3, 1}, {2, 0, 1}}};

/// A group of a filing's packets. Packets and their group hold each other until the group is cleared, as its
/// destructor does.
struct FiledGroup {
    explicit FiledGroup(const Filing& filing) {
        for (const int order : filing.orders) {
            added.push_back(boost::make_shared<broker::Packet>());
            added.back()->order = order;
            added.back()->secondary = true;
            group->addPacket(added.back());
        }
        for (const int index : filing.filed)
            filed.push_back(added[index]);
    }
    ~FiledGroup() { group->clearPackets(); }

    const broker::DistributorPtr group = boost::make_shared<broker::Distributor>("f", false);
    std::vector<broker::PacketPtr> added;
    std::vector<broker::PacketPtr> filed; ///< `added` in the order of the filing
};

TEST(Distributor, FilesAPacketBelowTheLastOneAtTheFront) {
    for (const Filing& filing : FILINGS) {
        const FiledGroup filed(filing);
        std::vector<broker::PacketPtr> others;
        filed.group->getOtherPackets(others);
        EXPECT_EQ(others, filed.filed);
        EXPECT_EQ(filed.added[0]->distributor, filed.group);
    }
}

TEST(Distributor, MainPacketIsTheFirstFiledThatIsNotSecondary) {
    for (const Filing& filing : FILINGS) {
        const FiledGroup filed(filing);
        EXPECT_THROW(filed.group->getMainPacket(), std::runtime_error);
        filed.filed[1]->secondary = false;
        EXPECT_EQ(filed.group->getMainPacket(), filed.filed[1]);
    }
}

TEST(Distributor, NextUnhandledPacketIsTheFirstFiledWhoseAnswerIsNotIn) {
    for (const Filing& filing : FILINGS) {
        const FiledGroup filed(filing);
        filed.group->markAnswered(filed.filed[0]);
        EXPECT_EQ(filed.group->getNextUnhandledPacket(), filed.filed[1]);
        EXPECT_FALSE(filed.group->isAllHandled());
    }
}

TEST(Distributor, SendsEachCallOnceAndTheNextOneWhenNoneIsOut) {
    const struct {
        std::vector<int> orders;
        std::vector<std::vector<int>> waves; ///< indexes into `orders`
    } cases[] = {{{0, 0}, {{0, 1}}},
                 {{0, 1, 2}, {{0, 1}, {2}}},
                 {{1, 1, 1}, {{0}, {1}, {2}}},
                 {{2, 0, 1}, {{0}, {2}, {1}}},
                 {{0, 3, 0, 1}, {{0, 1}, {3}, {2}}}};
    for (const auto& c : cases) {
        const auto group = boost::make_shared<broker::Distributor>("f", false);
        std::vector<broker::PacketPtr> added;
        for (const int order : c.orders) {
            added.push_back(boost::make_shared<broker::Packet>());
            added.back()->order = order;
            group->addPacket(added.back());
        }
        std::vector<std::vector<int>> waves;
        for (auto wave = group->takeNextToSend(); !wave.empty();) {
            std::vector<int>& indexes = waves.emplace_back();
            std::vector<broker::PacketPtr> next;
            for (const broker::PacketPtr& packet : wave) {
                indexes.push_back(static_cast<int>(std::find(added.begin(), added.end(), packet) - added.begin()));
                EXPECT_TRUE(next.empty()) << "sent while a call was out";
                EXPECT_TRUE(group->markAnswered(packet));
                next = group->takeNextToSend();
            }
            wave = next;
        }
        EXPECT_EQ(waves, c.waves);
        EXPECT_TRUE(group->isAllHandled());
        group->clearPackets();
    }
}

TEST(Distributor, EmptyGroupIsHandledAndHasNoPacketToGive) {
    const auto group = boost::make_shared<broker::Distributor>("f", false);
    const auto packet = boost::make_shared<broker::Packet>();
    group->addPacket(packet);
    EXPECT_TRUE(group->clearPackets());
    EXPECT_FALSE(group->clearPackets());
    EXPECT_TRUE(group->takeNextToSend().empty());
    EXPECT_FALSE(group->markAnswered(packet));
    EXPECT_TRUE(group->isAllHandled());
    EXPECT_THAT([&] { group->getMainPacket(); }, testing::ThrowsMessage<std::runtime_error>("main packet not found"));
    EXPECT_THAT([&] { group->getNextUnhandledPacket(); },
                testing::ThrowsMessage<std::logic_error>("next unhandled packet not found"));
    std::vector<broker::PacketPtr> others;
    group->getOtherPackets(others);
    EXPECT_TRUE(others.empty());
}

} // namespace
} // namespace test
