#include <gmock/gmock.h>

#include "support/Peer.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace test {
namespace {

TEST(Start, ThatFailsSaysWhyInOneLine) {
    const TempDir dir;
    const Port taken, unreachable;
    taken.listen();
    const std::string config = dir.write("host.ini", "[connection]\nserver_addr=" + unreachable.address() + "\n");
    const struct {
        std::vector<std::string> argv;
        std::string names;
    } cases[] = {
        {{HOST_FILE, "--config", config}, "--module"},
        {{HOST_FILE, "--module", MODULE_FILE, "--config", config, "--log-level", "loud"}, "loud"},
        {{HOST_FILE, "--module", "absent.so", "--config", config}, "absent.so"},
        {{HOST_FILE, "--module", MODULE_FILE, "--config", "absent.ini"}, "absent.ini"},
        {{HOST_FILE, "--module", MODULE_FILE, "--config", config, "--listen", taken.address()}, taken.address()},
        {{CLIENT_FILE, "--connect", unreachable.address(), "stray"}, "positional"},
        {{CLIENT_FILE, "--connect", "portless"}, "portless"},
        {{CLIENT_FILE, "--connect", unreachable.address()}, unreachable.address()},
    };
    for (const auto& [argv, names] : cases) {
        SCOPED_TRACE(testing::PrintToString(argv));
        Process program(argv);
        EXPECT_EQ(program.wait(), 1);
        std::vector<std::string> errors;
        while (const auto line = program.errorLine())
            errors.push_back(*line);
        EXPECT_THAT(errors, testing::ElementsAre(testing::HasSubstr(names)));
        EXPECT_EQ(program.outputLine(), std::nullopt);
    }
}

} // namespace
} // namespace test
