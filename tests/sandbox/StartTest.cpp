#include <gmock/gmock.h>

#include <csignal>
#include <cstring>

#include "support/Peer.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace test {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

class Start : public testing::Test {
protected:
    const TempDir dir;
    const Port unreachable;
    const std::string hostConfig = dir.write("host.ini", "[connection]\nserver_addr=" + unreachable.address() + "\n");
    const std::string agentConfig = dir.write("agent.ini", "[account.1]\npassword = p\nbalance = 1\n");
};

TEST_F(Start, ThatFailsSaysWhyInOneLine) {
    const Port taken;
    taken.listen();
    const struct {
        std::vector<std::string> argv;
        std::string names;
    } cases[] = {
        {{HOST_FILE, "--config", hostConfig}, "--module"},
        {{HOST_FILE, "--module", MODULE_FILE, "--config", hostConfig, "--log-level", "loud"}, "loud"},
        {{HOST_FILE, "--module", "absent.so", "--config", hostConfig}, "absent.so"},
        {{HOST_FILE, "--module", MODULE_FILE, "--config", "absent.ini"}, "absent.ini"},
        {{HOST_FILE, "--module", MODULE_FILE, "--config", hostConfig, "--listen", taken.address()}, taken.address()},
        {{AGENT_FILE}, "--config"},
        {{AGENT_FILE, "--config", "absent.ini"}, "absent.ini"},
        {{AGENT_FILE, "--config", agentConfig, "--cert", dir.path("agent.crt")}, "--key"},
        {{AGENT_FILE, "--config", agentConfig, "--listen", "9101"}, "[9101]"},
        {{AGENT_FILE, "--config", agentConfig, "--listen", taken.address()}, taken.address()},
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
        EXPECT_THAT(errors, testing::ElementsAre(HasSubstr(names)));
        EXPECT_EQ(program.outputLine(), std::nullopt);
    }
}

TEST_F(Start, HelpNeedsNoOtherArgument) {
    for (const char* file : {HOST_FILE, AGENT_FILE, CLIENT_FILE}) {
        SCOPED_TRACE(file);
        Process program({file, "--help"});
        EXPECT_EQ(program.wait(), 0);
        EXPECT_THAT(program.outputLine().value(), StartsWith("Usage: broker-"));
        EXPECT_EQ(program.errorLine(), std::nullopt);
    }
}

TEST_F(Start, ThatSucceedsSaysWhereItListensAndEndsCleanlyOnEitherSignal) {
    const std::vector<std::string> servers[] = {
        {HOST_FILE, "--module", MODULE_FILE, "--config", hostConfig, "--listen", "127.0.0.1:0"},
        {AGENT_FILE, "--config", agentConfig, "--listen", "127.0.0.1:0"},
    };
    for (const auto& argv : servers) {
        for (const int signal : {SIGINT, SIGTERM}) {
            SCOPED_TRACE(argv.front() + " ended by " + strsignal(signal));
            Process server(argv);
            const std::string address = server.listeningAddress();
            EXPECT_THAT(address, StartsWith("127.0.0.1:"));
            EXPECT_NE(address, "127.0.0.1:0");
            Peer::connect(address).close();
            kill(server.pid(), signal);
            EXPECT_EQ(server.wait(), 0);
        }
    }
}

} // namespace
} // namespace test
