/*
 * Runs the counter as an RPC server until the console reports a stop. The server's callbacks pass
 * each call and each ended link to the counter, while the main thread does nothing but wait.
 */
#include "Console.h"
#include "Counter.h"
#include "Program.h"
#include "net/NetManager.h"
#include "net/RPCServer.h"
#include "utils/ServiceThread.h"

namespace sandbox {
namespace {

void serve(const options::variables_map& given) {
    const auto text = [&](const char* name) {
        // An option that wasn't given reads as empty text.
        return given.count(name) ? given[name].as<std::string>() : std::string();
    };
    // Either both files are given or neither.
    if (text("cert").empty() != text("key").empty())
        throw std::invalid_argument("--cert and --key go together");
    Console console;
    Counter counter{utils::Configuration(text("config"))};
    utils::thread::ServiceThread thread;
    // Declared last and so destroyed first, while the thread and the counter that its callbacks
    // use still exist.
    const net::RPCServer server(
        boost::make_shared<net::NetManager>(thread.service()), {text("listen"), text("cert"), text("key")},
        [&](const auto& link, const net::Frame& call) { counter.onCall(link, call); },
        [&](const auto& link) { counter.onEnd(link); });
    std::cout << "listening on " << server.address() << std::endl;
    // Any other console event is ignored and the wait starts again.
    while (console.wait(nullptr) != Console::Event::Stop) {
    }
}

} // namespace
} // namespace sandbox

int main(int argc, char** argv) {
    using sandbox::options::value;
    sandbox::options::options_description known;
    auto add = known.add_options();
    add("config", value<std::string>()->required(), "the INI file with the accounts and contracts");
    add("listen", value<std::string>()->default_value("127.0.0.1:9101"), "HOST:PORT; port 0 takes a free one");
    add("cert", value<std::string>(), "certificate file, for TLS");
    add("key", value<std::string>(), "its private key");
    return sandbox::runProgram(argc, argv, "Usage: broker-agent --config FILE [OPTION...]", known, sandbox::serve);
}
