#pragma once

#include <future>
#include <optional>
#include <string>
#include <vector>

#include "Inbox.h"

namespace test {

/// A child process with its three standard streams, driven by the thread that owns it.
/// Every wait throws when nothing happens within PATIENCE.
class Process {
public:
    explicit Process(std::vector<std::string> argv);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    int pid() const { return pid_; }
    /// The address in the first line of output.
    std::string listeningAddress();

    void type(const std::string& line) const;
    void endInput();
    /// The next line of standard output or standard error; nothing, once, at its end.
    std::optional<std::string> outputLine() { return output_.take(); }
    std::optional<std::string> errorLine() { return errors_.take(); }
    /// Skips standard error up to the next line that contains `part`.
    std::string awaitError(const std::string& part);

    /// The exit status, or minus the signal that ended it. A process that outlasts PATIENCE is killed.
    int wait();
    /// SIGTERM, then `wait`.
    int stop();

private:
    int pid_ = -1;
    int input_ = -1;
    std::optional<int> status_;
    std::string address_;
    Inbox<std::optional<std::string>> output_;
    Inbox<std::optional<std::string>> errors_;
    std::future<void> outputReader_;
    std::future<void> errorReader_;
};

} // namespace test
