/*
 * Starts a broker program with a settings file of its own, on a port that the system picks, and
 * reads its figures from /proc. The programs are found from the path of the running binary, so the
 * working directory does not matter.
 */
#include "Server.h"

#include <filesystem>
#include <fstream>

#include "Samples.h"

namespace bench {
namespace {

std::string besideThisProgram(const std::string& name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

std::vector<std::string> onFreePort(std::vector<std::string> command, const std::string& configFile) {
    command.insert(command.end(), {"--config", configFile, "--listen", "127.0.0.1:0"});
    return command;
}

} // namespace

Server Server::agent() {
    return Server({besideThisProgram("broker-agent")}, agentSettings());
}

Server Server::host(const std::string& agentAddress) {
    return Server({besideThisProgram("broker-host"), "--module", besideThisProgram("../lib/libufx_broker.so"),
                   "--log-level", "warn"},
                  hostSettings(agentAddress));
}

// The order of the members matters: the folder is there before the settings are written and the
// process starts, and it goes only after the process.
Server::Server(std::vector<std::string> command, const std::string& settings)
    : process_(onFreePort(std::move(command), dir_.write("settings.ini", settings))),
      address_(process_.listeningAddress()) {}

long Server::status(const std::string& key) const {
    std::ifstream file("/proc/" + std::to_string(process_.pid()) + "/status");
    for (std::string line; std::getline(file, line);)
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(key.size()));
    // Reached when no line starts with the key. For a match, stol skips the blanks and stops at
    // the unit: "VmHWM: 2048 kB" gives 2048.
    throw std::runtime_error("the server's status has no " + key);
}

double Server::cpuMicroseconds() const {
    // The scheduler's own count, in nanoseconds, is exact where the clock ticks of /proc/PID/stat are a sample.
    double nanoseconds = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(process_.pid()) + "/task")) {
        std::ifstream file(task.path() / "schedstat");
        double running = 0;
        // A thread that has ended since the listing has nothing to read and adds nothing.
        if (file >> running)
            nanoseconds += running;
    }
    return nanoseconds / 1e3;
}

} // namespace bench
