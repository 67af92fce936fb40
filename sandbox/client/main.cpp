/*
 * Sends function calls read from standard input to a host, one at a time. Dialogue first waits for
 * the connection, then sends a line and waits for its answer before it reads the next. At the end
 * of the input it lingers for late frames.
 */
#include <boost/algorithm/string/trim.hpp>

#include "HostLink.h"
#include "Program.h"
#include "bson/Json.h"

namespace sandbox {
namespace {

using Event = Console::Event;

constexpr int SUBSCRIPTION_WAIT_MS = 2000;
constexpr int QUIET_MS = 300;

/// Sends the lines of standard input one by one, each when the one before is answered. Lives on the main thread.
class Dialogue {
public:
    // console_ is declared before link_, which keeps a reference to it.
    explicit Dialogue(const std::string& address) : link_(address, console_) {}

    void run() {
        waitUntil([](const auto& state) { return state.connection != nullptr; });
        std::string line;
        for (Event event; !stopped_ && (event = next(&line)) != Event::EndOfInput;)
            if (event == Event::Line)
                send(boost::trim_copy(line));
        // Reports follow their answer.
        while (!stopped_ && next(nullptr, QUIET_MS) != Event::TimedOut) {
        }
    }

private:
    Event next(std::string* line, int timeoutMs = Console::FOREVER) {
        const Event event = console_.wait(line, timeoutMs);
        // Any wait can end the dialogue, so the loops check stopped_ each time round.
        stopped_ = event == Event::Stop || event == Event::Reload;
        return event;
    }

    template <class Condition>
    void waitUntil(Condition reached, int timeoutMs = Console::FOREVER) {
        // The timeout covers a single wait, so each event starts it afresh. A failed link throws
        // unless the condition already holds.
        for (auto state = link_.state(); !stopped_ && !reached(state); state = link_.state()) {
            if (!state.failure.empty())
                throw std::runtime_error(state.failure);
            if (next(nullptr, timeoutMs) == Event::TimedOut)
                return;
        }
    }

    void send(const std::string& line) {
        // Counts blank lines and comments too, so that a complaint names the line as it stands in
        // the input.
        ++lineNumber_;
        if (line.empty() || line.front() == '#')
            return;
        // The name ends at a blank or a brace: "funds {}" and "funds{}" both call "funds". A line
        // that starts with a brace has no name.
        const auto gap = line.find_first_of(" \t{");
        const std::string func = line.substr(0, gap);
        try {
            if (func.empty())
                throw std::invalid_argument("no function name");
            link_.call(func, gap == std::string::npos ? bson::BSONObj() : bson::fromJson(line.substr(gap)));
        } catch (const std::invalid_argument& failure) {
            // Returns without waiting, as no answer will come for this line.
            return complain("line " + std::to_string(lineNumber_) + ": " + failure.what());
        }
        waitUntil([](const auto& state) { return state.answers > 0; });
        // A successful login waits for a second answer under the same sequence number, for as long
        // as frames keep coming less than 2000 ms apart. A failed one goes straight on.
        if (func == "login")
            waitUntil([](const auto& state) { return state.answers > 1 || !state.succeeded; }, SUBSCRIPTION_WAIT_MS);
    }

    Console console_;
    HostLink link_;
    int lineNumber_ = 0;
    bool stopped_ = false;
};

} // namespace
} // namespace sandbox

int main(int argc, char** argv) {
    sandbox::options::options_description known;
    known.add_options()("connect", sandbox::options::value<std::string>()->required(), "the host's HOST:PORT");
    return sandbox::runProgram(
        argc, argv,
        "Usage: broker-client --connect HOST:PORT\n"
        "Sends each line \"function {JSON parameters}\" of standard input; # starts a comment.",
        known, [](const auto& given) { sandbox::Dialogue(given["connect"].template as<std::string>()).run(); });
}
