#pragma once

#include <memory>
#include <string>
#include <vector>

namespace test {

/// Collects the module's log, each line as "LEVEL message", for as long as the test that owns it keeps it.
/// Make it before the module's threads have work. Any thread may log meanwhile.
class LogCapture {
public:
    explicit LogCapture(const std::string& level = "DEBUG");
    ~LogCapture();

    /// The lines so far that contain `part`.
    std::vector<std::string> lines(const std::string& part = "") const;
    /// The `occurrence`th line that contains `part`, once it is there.
    std::string await(const std::string& part, std::size_t occurrence = 1) const;
    /// "file function" of the last line.
    std::string lastLocation() const;

private:
    class Appender;

    std::shared_ptr<Appender> appender_;
};

} // namespace test
