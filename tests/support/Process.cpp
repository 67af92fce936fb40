#include "Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <system_error>
#include <utility>

namespace test {
namespace {

struct Pipe {
    Pipe() {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            throw std::system_error(errno, std::generic_category(), "pipe");
        readEnd = ends[0];
        writeEnd = ends[1];
    }

    int readEnd;
    int writeEnd;
};

void readLines(int descriptor, Inbox<std::optional<std::string>>* lines) {
    std::string text;
    char chunk[4096];
    for (ssize_t size; (size = read(descriptor, chunk, sizeof chunk)) > 0;) {
        text.append(chunk, size);
        for (std::size_t end; (end = text.find('\n')) != std::string::npos; text.erase(0, end + 1))
            lines->put(text.substr(0, end));
    }
    if (!text.empty())
        lines->put(text);
    lines->put(std::nullopt);
    close(descriptor);
}

} // namespace

Process::Process(std::vector<std::string> argv) {
    // Typing to a child that has ended fails the test, and does not end the test program.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<char*> arguments;
    for (auto& argument : argv)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);

    const Pipe input, output, errors;
    posix_spawn_file_actions_t streams;
    posix_spawn_file_actions_init(&streams);
    posix_spawn_file_actions_adddup2(&streams, input.readEnd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&streams, output.writeEnd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&streams, errors.writeEnd, STDERR_FILENO);
    const int failure = posix_spawn(&pid_, arguments[0], &streams, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&streams);
    for (const int childsEnd : {input.readEnd, output.writeEnd, errors.writeEnd})
        close(childsEnd);

    input_ = input.writeEnd;
    outputReader_ = std::async(std::launch::async, readLines, output.readEnd, &output_);
    errorReader_ = std::async(std::launch::async, readLines, errors.readEnd, &errors_);
    if (failure) {
        endInput();
        throw std::system_error(failure, std::generic_category(), "cannot start " + argv[0]);
    }
}

Process::~Process() {
    stop();
    endInput();
}

std::string Process::listeningAddress() {
    static const std::string PREFIX = "listening on ";
    if (address_.empty()) {
        const auto line = outputLine();
        if (!line || line->rfind(PREFIX, 0) != 0)
            throw std::runtime_error("not listening: " + (line ? line : errorLine()).value_or(""));
        address_ = line->substr(PREFIX.size());
    }
    return address_;
}

void Process::type(const std::string& line) const {
    if (write(input_, (line + "\n").c_str(), line.size() + 1) < 0)
        throw std::system_error(errno, std::generic_category(), "cannot write to the process");
}

void Process::endInput() {
    if (input_ >= 0)
        close(std::exchange(input_, -1));
}

std::string Process::awaitError(const std::string& part) {
    while (const auto line = errorLine())
        if (line->find(part) != std::string::npos)
            return *line;
    throw std::runtime_error("the process ended without writing [" + part + "]");
}

int Process::wait() {
    if (!status_) {
        // Standard error closes when the process ends.
        if (errorReader_.wait_for(PATIENCE) == std::future_status::timeout)
            kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    return *status_;
}

int Process::stop() {
    if (!status_)
        kill(pid_, SIGTERM);
    return wait();
}

} // namespace test
