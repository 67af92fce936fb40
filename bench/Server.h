#pragma once

#include <string>
#include <vector>

#include "support/Process.h"
#include "support/TempDir.h"

namespace bench {

/// A running broker-host or broker-agent from this program's own folder, stopped when it goes out of scope.
/// Owned and called by the main thread.
class Server {
public:
    static Server agent();
    static Server host(const std::string& agentAddress);

    const std::string& address() const { return address_; }
    long threads() const { return status("Threads:"); }
    double peakBytes() const { return 1024.0 * status("VmHWM:"); }
    /// The processor time that its threads have taken so far.
    double cpuMicroseconds() const;

private:
    Server(std::vector<std::string> command, const std::string& settings);
    long status(const std::string& key) const;

    test::TempDir dir_;
    test::Process process_;
    std::string address_;
};

} // namespace bench
