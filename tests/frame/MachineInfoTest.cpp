#include <gmock/gmock.h>

#include "Common/MachineInfo.h"

namespace test {
namespace {

std::optional<std::string> laidOut(const std::string& info, const std::string& format, std::string& why) {
    return broker::layOutMachineInfo(info, format, why);
}

TEST(MachineInfo, FollowsTheFormat) {
    const std::pair<const char*, const char*> cases[] = {{"IP%;%IPx", "1.2.3.4:80;1.2.3.4"},
                                                         {"MACx%%GUIDx%BIOSIDx", "001A2B3C4D5Eg1b1"},
                                                         {"CPUID%CPUID2none", "cpunone"},
                                                         {"VER%VERx%USERNAME", "VER2.0me"},
                                                         {"MAC:", "00:1A:2B:3C:4D:5E"}};
    std::string why;
    for (const auto& [format, wanted] : cases)
        EXPECT_EQ(laidOut("1.2.3.4:80|00-1A-2B-3C-4D-5E|g-1| cpu |b_1||||m\ne|||2.0", format, why), wanted);
    EXPECT_EQ(why, "");
}

TEST(MachineInfo, MacTooShortForTheColonFormIsNoLayout) {
    const std::pair<const char*, const char*> cases[] = {
        {"10.0.0.1|00-1A", "[00-1A]"},
        {"10.0.0.1|00-1A-2B-3C-4D", "[00-1A-2B-3C-4D]"},
        {"10.0.0.1|00:1A:2B:3C:4D:5", "[00:1A:2B:3C:4D:5]"},
        {"10.0.0.1", "[:]"}, // no MAC, and the tail as its fallback
    };
    for (const auto& [info, named] : cases) {
        std::string why;
        EXPECT_EQ(laidOut(info, "IPx%,%MAC:", why), std::nullopt) << info;
        EXPECT_EQ(why, std::string("a MAC address of 12 digits is wanted, not ") + named);
    }
    std::string why;
    EXPECT_EQ(laidOut("10.0.0.1|00-1A", "IPx%,%MAC-", why), "10.0.0.1,00-1A");
}

TEST(MachineInfo, MacIsHexDigitsAndIpIsAsciiInEveryForm) {
    const std::pair<const char*, const char*> refused[] = {
        {"MAC", "a MAC address of hex digits is wanted, not [GG-HH]"},
        {"MACx", "a MAC address of hex digits is wanted, not [GG-HH]"},
        {"MAC-", "a MAC address of hex digits is wanted, not [GG-HH]"},
        {"IP%MAC", "an IP address in ASCII is wanted, not [１.2.3.4]"},
    };
    for (const auto& [format, named] : refused) {
        std::string why;
        EXPECT_EQ(laidOut("１.2.3.4|GG-HH", format, why), std::nullopt) << format;
        EXPECT_EQ(why, named);
    }

    const struct {
        const char *info, *format, *wanted;
    } laidOutCases[] = {
        {"1.2.3.4|00.1A.2B.3C.4D.5E", "MACx", "001A2B3C4D5E"},
        {"1.2.3.4|00.1a-2B", "MAC", "00.1a-2B"},
        // What the layout gives in place of a missing item, and an item that it leaves out, go unjudged.
        {"1.2.3.4", "MACnone", "none"},
        {"网卡|00-1A", "MAC", "00-1A"},
    };
    for (const auto& c : laidOutCases) {
        std::string why;
        EXPECT_EQ(laidOut(c.info, c.format, why), c.wanted) << c.info;
        EXPECT_EQ(why, "");
    }
}

} // namespace
} // namespace test
