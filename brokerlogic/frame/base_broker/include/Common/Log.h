#pragma once

#include <boost/current_function.hpp>

#include "Common/Text.h"

namespace broker {

enum class LogLevel { Debug, Info, Warn, Error };

/// Both go to the logger "VKStdFile", which the host configures. Any thread may call them.
bool isLogEnabled(LogLevel level);
void writeLog(LogLevel level, const std::string& message, const char* file, const char* function, int line);

} // namespace broker

/// BROKER_LOG(Info, "format %s", argument). The arguments are not evaluated when the level is off.
#define BROKER_LOG(level, ...) BROKER_LOG_IF(::broker::isLogEnabled(::broker::LogLevel::level), level, __VA_ARGS__)

/// As BROKER_LOG, for a caller that asked isLogEnabled once for many lines: `enabled` is its answer.
#define BROKER_LOG_IF(enabled, level, ...)                                                             \
    do {                                                                                               \
        if (enabled)                                                                                   \
            ::broker::writeLog(::broker::LogLevel::level, ::broker::formatText(__VA_ARGS__), __FILE__, \
                               BOOST_CURRENT_FUNCTION, __LINE__);                                      \
    } while (false)
