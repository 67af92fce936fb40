#include <gmock/gmock.h>

#include "Common/MachineInfo.h"

namespace test {
namespace {

TEST(MachineInfo, FollowsTheFormat) {
    const std::pair<const char*, const char*> cases[] = {{"IP%;%IPx", "1.2.3.4:80;1.2.3.4"},
                                                         {"MACx%%GUIDx%BIOSIDx", "001A2B3C4D5Eg1b1"},
                                                         {"CPUID%CPUID2none", "cpunone"},
                                                         {"VER%VERx%USERNAME", "VER2.0me"}};
    for (const auto& [format, wanted] : cases)
        EXPECT_EQ(broker::layOutMachineInfo("1.2.3.4:80|00-1A-2B-3C-4D-5E|g-1| cpu |b_1||||m\ne|||2.0", format),
                  wanted);
    EXPECT_THROW(broker::layOutMachineInfo("ip", "MAC:%"), std::out_of_range);
}

} // namespace
} // namespace test
