#include "support/LogCapture.h"

#include <log4cxx/appenderskeleton.h>
#include <log4cxx/logger.h>

#include <algorithm>

#include "support/Inbox.h"

namespace test {
namespace {

log4cxx::LoggerPtr logger() {
    return log4cxx::Logger::getLogger("VKStdFile");
}

} // namespace

class LogCapture::Appender : public log4cxx::AppenderSkeleton {
public:
    void close() override {}
    bool requiresLayout() const override { return false; }

    void append(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool&) override {
        const std::lock_guard lock(mutex);
        lines.push_back(event->getLevel()->toString() + " " + event->getMessage());
        const auto& where = event->getLocationInformation();
        location = std::string(where.getFileName()) + " " + where.getMethodName();
        grew.notify_all();
    }

    std::vector<std::string> containing(const std::string& part) const {
        std::vector<std::string> found;
        std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                     [&](const std::string& line) { return line.find(part) != std::string::npos; });
        return found;
    }

    std::mutex mutex;
    std::condition_variable grew;
    std::vector<std::string> lines;
    std::string location;
};

LogCapture::LogCapture(const std::string& level) : appender_(std::make_shared<Appender>()) {
    logger()->setLevel(log4cxx::Level::toLevel(level));
    logger()->addAppender(appender_);
}

LogCapture::~LogCapture() {
    logger()->removeAppender(appender_);
}

std::vector<std::string> LogCapture::lines(const std::string& part) const {
    const std::lock_guard lock(appender_->mutex);
    return appender_->containing(part);
}

std::string LogCapture::await(const std::string& part, std::size_t occurrence) const {
    std::unique_lock lock(appender_->mutex);
    if (!appender_->grew.wait_for(lock, PATIENCE, [&] { return appender_->containing(part).size() >= occurrence; }))
        throw std::runtime_error("the log has no line with: " + part);
    return appender_->containing(part)[occurrence - 1];
}

std::string LogCapture::lastLocation() const {
    const std::lock_guard lock(appender_->mutex);
    return appender_->location;
}

} // namespace test
