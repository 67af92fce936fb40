#include "Program.h"

#include <sys/resource.h>

#include <cerrno>
#include <iostream>

#include "Console.h"

namespace sandbox {
namespace {

void allowManyConnections() {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}

} // namespace

void complain(const std::string& text) {
    std::cerr << program_invocation_short_name + (": " + text + "\n");
}

int runProgram(int argc, char** argv, const std::string& usage, options::options_description known,
               const std::function<void(const options::variables_map&)>& body) {
    try {
        known.add_options()("help", "show this text");
        options::variables_map given;
        options::store(options::command_line_parser(argc, argv).options(known).positional({}).run(), given);
        if (given.count("help")) {
            std::cout << usage << "\n\n" << known;
            return 0;
        }
        options::notify(given);
        Console::blockSignals();
        allowManyConnections();
        body(given);
        return 0;
    } catch (const std::exception& failure) {
        complain(failure.what());
    } catch (const std::string& failure) {
        complain(failure);
    }
    return 1;
}

} // namespace sandbox
