#pragma once

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

/// The microseconds that `work` takes.
template <class Work>
double timed(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

inline double percentile(std::vector<double> samples, std::size_t percent) {
    std::sort(samples.begin(), samples.end());
    return samples.at(samples.size() * percent / 100);
}

inline double median(const std::vector<double>& samples) {
    return percentile(samples, 50);
}

/// A figure for work that was not done is worse than none.
inline void require(bool holds, const std::string& what) {
    if (!holds)
        throw std::runtime_error("check failed: " + what);
}

} // namespace bench
