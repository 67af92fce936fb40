/*
 * Starts the three programs with right and wrong arguments and settings, and checks what a user
 * sees: the exit status, the error lines and the output. The tests walk through lists of cases,
 * with a fresh process for each. A start that fails, be it for an argument or a setting, must end
 * with status 1 and print nothing to the output. A server that starts must say where it listens
 * and end with 0 when stopped.
 */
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
    // Has an address, but no test makes it listen. It serves both as a right setting, since the
    // host starts without reaching an agent, and as an address that the client fails to connect
    // to. It must stay above the configurations, which are built from it and `dir`.
    const Port unreachable;
    const std::string hostConfig = dir.write("host.ini", "[connection]\nserver_addr=" + unreachable.address() + "\n");
    const std::string agentConfig = dir.write("agent.ini", "[account.1]\npassword = p\nbalance = 1\n");
};

TEST_F(Start, ThatFailsSaysWhyInOneLine) {
    const Port taken;
    // Listens until the test ends, so that neither the host nor the agent can take the same
    // address.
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
        // `ElementsAre` with one matcher demands exactly one line, so a usage text or a second
        // message fails the case as well.
        EXPECT_THAT(errors, testing::ElementsAre(HasSubstr(names)));
        EXPECT_EQ(program.outputLine(), std::nullopt);
    }
}

TEST_F(Start, RefusesAWrongSettingInOneLineAndListensOnNothing) {
    const std::string agent = "[connection]\nserver_addr = " + unreachable.address() + "\n";
    // Three cases end in this text: an empty file, a misspelt section and a misspelt key. The
    // misspelt section passes without a warning, while the misspelt key in a section that is read
    // gets one.
    const std::string noAddress =
        "[connection] server_addr = \"\": wanted at least one agent address host:port, here "
        "or in gateway_address";
    // The two files fail for different reasons: the first has no PEM block at all, the second has
    // the markers around a body that is not base64.
    const std::string notCa = dir.write("not-a-ca.pem", "no certificate\n");
    const std::string garbledCa =
        dir.write("garbled-ca.pem", "-----BEGIN CERTIFICATE-----\nnotbase64!!!\n-----END CERTIFICATE-----\n");
    // `line` need only be the beginning of the message, so some cases stop early where another
    // gives more of the same text.
    const struct {
        std::string file;
        std::string line;
        std::vector<std::string> warnings = {};
    } cases[] = {
        {agent + "req_timeout_interval = thirty",
         "[connection] req_timeout_interval = \"thirty\": wanted a whole number "
         "of seconds above 0"},
        {agent + "conn_timeout_interval = 1.5",
         "[connection] conn_timeout_interval = \"1.5\": wanted a whole number of "
         "seconds above 0"},
        {agent + "req_timeout_interval = 0", "[connection] req_timeout_interval = \"0\": wanted a whole number"},
        {agent + "conn_timeout_interval = -5", "[connection] conn_timeout_interval = \"-5\": wanted a whole number"},
        {agent + "is_use_ssl = yes", "[connection] is_use_ssl = \"yes\": wanted 0 for off or 1 for on"},
        {agent + "is_use_ssl = 2", "[connection] is_use_ssl = \"2\": wanted 0 for off or 1 for on"},
        {agent + "gbk_2_utf8 = -1", "[connection] gbk_2_utf8 = \"-1\": wanted 0 for off or 1 for on"},
        {agent + "[common]\nis_log_detail = on", "[common] is_log_detail = \"on\": wanted 0 for off or 1 for on"},
        {agent + "max_query_record_count = -3",
         "[connection] max_query_record_count = \"-3\": wanted a whole number "
         "from 1"},
        {agent + "client_num = abc", "[connection] client_num = \"abc\": wanted a whole number from 1"},
        {"", noAddress},
        {"[conection]\nserver_addr = " + unreachable.address(), noAddress},
        {"[connection]\nserver_address = " + unreachable.address(),
         noAddress,
         {" WARN  ==: [connection] server_address is no setting that the module reads, and is ignored"}},
        {"[connection]\nserver_addr = 127.0.0.1:99999",
         "[connection] server_addr = \"127.0.0.1:99999\": wanted agent addresses "
         "host:port, with a port from 1 to 65535, separated by \";\""},
        {"[connection]\nserver_addr = abc", "[connection] server_addr = \"abc\": wanted agent addresses"},
        {"[connection]\nserver_addr = ;" + unreachable.address(),
         "[connection] server_addr = \";" + unreachable.address() + "\": wanted agent addresses"},
        {"[connection]\nserver_addr = " + unreachable.address() + "; b:0",
         "[connection] server_addr = \"" + unreachable.address() + "; b:0\": wanted agent addresses"},
        {"[connection]\ngateway_address = :1", "[connection] gateway_address = \":1\": wanted agent addresses"},
        {agent + "is_use_ssl = 1\nssl_ca_path = " + dir.path("absent.pem"),
         "[connection] ssl_ca_path = \"" + dir.path("absent.pem") +
             "\": wanted a folder or a PEM file of CA certificates, as is_use_ssl is 1 (No such file or directory)"},
        {agent + "is_use_ssl = 1\nssl_ca_path = " + notCa,
         "[connection] ssl_ca_path = \"" + notCa +
             "\": wanted a folder or a PEM file of CA certificates, as is_use_ssl is 1 (no certificate or crl found)"},
        {agent + "is_use_ssl = 1\nssl_ca_path = " + garbledCa,
         "[connection] ssl_ca_path = \"" + garbledCa +
             "\": wanted a folder or a PEM file of CA certificates, as is_use_ssl is 1 (bad base64 decode)"},
    };
    for (const auto& [file, line, warnings] : cases) {
        SCOPED_TRACE(file);
        Process host({HOST_FILE, "--module", MODULE_FILE, "--config", dir.write("wrong.ini", file + "\n"), "--listen",
                      "127.0.0.1:0"});
        EXPECT_EQ(host.wait(), 1);
        std::vector<std::string> errors;
        while (const auto error = host.errorLine())
            errors.push_back(*error);
        // Warnings are looked for anywhere in their line, while the refusal must open with the
        // program's name. The refusal comes last, and the number of lines must agree, so an
        // unexpected warning fails the case.
        std::vector<testing::Matcher<std::string>> wanted;
        for (const std::string& warning : warnings)
            wanted.push_back(HasSubstr(warning));
        wanted.push_back(StartsWith("broker-host: setting " + line));
        EXPECT_THAT(errors, testing::ElementsAreArray(wanted));
        // A host that listens prints its address, so an empty output shows that it never got that
        // far.
        EXPECT_EQ(host.outputLine(), std::nullopt);
    }
}

// The cases mark what counts as right: a host name that does not resolve, an empty entry behind
// the last address though not before the first, gateway_address in place of server_addr, and an
// absent ssl_ca_path while is_use_ssl is 0.
TEST_F(Start, TakesRightSettingsAsTheyAreAndNamesAKeyThatNothingReads) {
    // Makes `ca.crt`, which two cases use, once as a file and once through its folder.
    dir.makeCertificate("ca", "IP:127.0.0.1");
    const struct {
        std::string settings;
        std::vector<std::string> warnings;
    } cases[] = {
        {"server_addr = no-such-host.invalid:9101", {}},
        {"server_addr = " + unreachable.address() + ";", {}},
        {"server_addr =\ngateway_address = [::1]:9101 ; " + unreachable.address(), {}},
        {"server_addr = " + unreachable.address() + "\nis_use_ssl = 1\nssl_ca_path = " + dir.path("ca.crt"), {}},
        {"server_addr = " + unreachable.address() + "\nis_use_ssl = 1\nssl_ca_path = " + dir.path(""), {}},
        {"server_addr = " + unreachable.address() + "\nis_use_ssl = 0\nssl_ca_path = " + dir.path("absent.pem"), {}},
        {"server_addr = " + unreachable.address() + "\nserver_address = a:1\n[conection]\nserver_addr = b:1",
         {"WARN  ==: [connection] server_address is no setting that the module reads, and is ignored"}},
    };
    for (const auto& [settings, warnings] : cases) {
        SCOPED_TRACE(settings);
        Process host({HOST_FILE, "--module", MODULE_FILE, "--config",
                      dir.write("right.ini", "[connection]\n" + settings + "\n"), "--listen", "127.0.0.1:0"});
        host.listeningAddress();
        EXPECT_EQ(host.stop(), 0);
        std::vector<std::string> warned;
        // Cuts a log line from "WARN" up to its last " [", dropping what stands before the level
        // and the bracketed end. The search for the bracket runs backwards because the message
        // itself holds " [connection]", where a forward search would leave only "WARN  ==:".
        while (const auto line = host.errorLine())
            if (line->find(" WARN ") != std::string::npos)
                warned.push_back(line->substr(line->find("WARN"), line->rfind(" [") - line->find("WARN")));
        EXPECT_EQ(warned, warnings);
    }
}

// --help must win over arguments that are otherwise demanded: without it, the host lacking
// --module and the agent lacking --config fail in the first test.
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
        // A signal ends the server, so each of the two signals needs a process of its own, four in
        // all.
        for (const int signal : {SIGINT, SIGTERM}) {
            SCOPED_TRACE(argv.front() + " ended by " + strsignal(signal));
            Process server(argv);
            const std::string address = server.listeningAddress();
            EXPECT_THAT(address, StartsWith("127.0.0.1:"));
            // The port was given as 0, so the printed address must name the one that the system
            // chose.
            EXPECT_NE(address, "127.0.0.1:0");
            // Connects once, to show that something really listens at the printed address.
            Peer::connect(address).close();
            kill(server.pid(), signal);
            EXPECT_EQ(server.wait(), 0);
        }
    }
}

} // namespace
} // namespace test
