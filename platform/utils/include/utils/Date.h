#pragma once

#include <cstdint>

namespace utils {

/// The local date, as YYYYMMDD, of a time in seconds since 1970.
int secondsToDate(std::int64_t seconds);

} // namespace utils
