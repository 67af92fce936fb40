#include "Common/Log.h"

#include <log4cxx/logger.h>

namespace broker {
namespace {

const log4cxx::LoggerPtr& logger() {
    static const log4cxx::LoggerPtr instance = log4cxx::Logger::getLogger("VKStdFile");
    return instance;
}

const log4cxx::LevelPtr& levelOf(LogLevel level) {
    static const log4cxx::LevelPtr levels[] = {log4cxx::Level::getDebug(), log4cxx::Level::getInfo(),
                                               log4cxx::Level::getWarn(), log4cxx::Level::getError()};
    return levels[static_cast<int>(level)];
}

} // namespace

bool isLogEnabled(LogLevel level) {
    return logger()->isEnabledFor(levelOf(level));
}

void writeLog(LogLevel level, const std::string& message, const char* file, const char* function, int line) {
    using log4cxx::spi::LocationInfo;
    // The message is UTF-8 whatever the locale, so it must not be decoded by the locale's rules.
    logger()->forcedLogLS(levelOf(level), message,
                          LocationInfo(file, LocationInfo::calcShortFileName(file), function, line));
}

} // namespace broker
