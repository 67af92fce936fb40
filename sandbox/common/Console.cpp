#include "Console.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <csignal>
#include <system_error>
#include <utility>

namespace sandbox {
namespace {

sigset_t takenSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int number : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&set, number);
    return set;
}

} // namespace

void Console::blockSignals() {
    const sigset_t set = takenSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    // In a shell's background, reading the terminal then ends the input and does not halt the program.
    std::signal(SIGTTIN, SIG_IGN);
}

Console::Console() {
    const sigset_t set = takenSignals();
    signals_ = signalfd(-1, &set, SFD_CLOEXEC);
    wakeUps_ = eventfd(0, EFD_CLOEXEC);
    if (signals_ < 0 || wakeUps_ < 0)
        throw std::system_error(errno, std::generic_category(), "cannot watch for signals");
    // Standard input was closed, and its number is now this class's own.
    inputEnded_ = signals_ == STDIN_FILENO;
}

Console::~Console() {
    close(signals_);
    close(wakeUps_);
}

void Console::wake() const {
    eventfd_write(wakeUps_, 1);
}

Console::Event Console::wait(std::string* line, int timeoutMs) {
    for (;;) {
        if (const auto end = input_.find('\n'); line && end != std::string::npos) {
            *line = input_.substr(0, end);
            input_.erase(0, end + 1);
            return Event::Line;
        }
        if (line && inputEnded_ && !std::exchange(endReported_, true))
            return Event::EndOfInput;

        pollfd sources[] = {
            {signals_, POLLIN, 0}, {wakeUps_, POLLIN, 0}, {line && !inputEnded_ ? STDIN_FILENO : -1, POLLIN, 0}};
        if (poll(sources, 3, timeoutMs) == 0)
            return Event::TimedOut;
        if (signalfd_siginfo taken; sources[0].revents && read(signals_, &taken, sizeof taken) > 0)
            return taken.ssi_signo == SIGHUP ? Event::Reload : Event::Stop;
        if (eventfd_t count; sources[1].revents && eventfd_read(wakeUps_, &count) == 0)
            return Event::Woken;
        if (sources[2].revents)
            readInput();
    }
}

void Console::readInput() {
    char chunk[4096];
    const auto size = read(STDIN_FILENO, chunk, sizeof chunk);
    inputEnded_ = size <= 0;
    if (!inputEnded_)
        input_.append(chunk, size);
    else if (!input_.empty())
        input_ += '\n';
}

} // namespace sandbox
