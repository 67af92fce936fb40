#pragma once

#include <string>

namespace sandbox {

/// Signals and lines of standard input, as events for the main thread, which owns it. Any thread may call `wake`.
class Console {
public:
    enum class Event { Line, EndOfInput, Stop, Reload, Woken, TimedOut };
    static constexpr int FOREVER = -1;

    static void blockSignals();

    Console();
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    /// Input is only read when there is a `line` to put it in. Its end is reported once.
    Event wait(std::string* line, int timeoutMs = FOREVER);
    void wake() const;

private:
    void readInput();

    int signals_;
    int wakeUps_;
    std::string input_;
    bool inputEnded_ = false;
    bool endReported_ = false;
};

} // namespace sandbox
