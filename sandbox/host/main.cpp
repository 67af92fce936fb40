#include <dlfcn.h>
#include <log4cxx/consoleappender.h>
#include <log4cxx/logger.h>
#include <log4cxx/logmanager.h>
#include <log4cxx/patternlayout.h>

#include <clocale>
#include <filesystem>

#include "Console.h"
#include "ModuleHost.h"
#include "Program.h"
#include "bson/Json.h"
#include "utils/io_service_pool.h"

namespace sandbox {
namespace {

void logToStandardError(const std::string& level) {
    if (level != "debug" && level != "info" && level != "warn" && level != "error")
        throw std::invalid_argument("unknown log level [" + level + "]");
    // The log is written in the locale's character set, and the module's lines are UTF-8.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    const auto root = log4cxx::Logger::getRootLogger();
    root->setLevel(log4cxx::Level::toLevel(level));
    root->addAppender(std::make_shared<log4cxx::ConsoleAppender>(
        std::make_shared<log4cxx::PatternLayout>("%d %-5p %m [%F:%L]%n"), log4cxx::ConsoleAppender::getSystemErr()));
}

std::unique_ptr<broker::IBrokerModule> loadModule(const std::string& file) {
    void* library = dlopen(std::filesystem::absolute(file).c_str(), RTLD_NOW);
    void* factory = library ? dlsym(library, broker::BROKER_FACTORY_NAME) : nullptr;
    if (!factory)
        throw std::runtime_error(std::string("cannot load module: ") + dlerror());
    return std::unique_ptr<broker::IBrokerModule>(reinterpret_cast<broker::BrokerFactory*>(factory)());
}

void serve(const options::variables_map& given) {
    const auto readConfig = [&] { return boost::make_shared<utils::Configuration>(given["config"].as<std::string>()); };
    Console console;
    logToStandardError(given["log-level"].as<std::string>());
    {
        const ModuleHost host(loadModule(given["module"].as<std::string>()), readConfig(),
                              given["listen"].as<std::string>());
        std::cout << "listening on " << host.address() << std::endl;
        std::string line;
        for (Console::Event event; (event = console.wait(&line)) != Console::Event::Stop;) {
            try {
                if (event == Console::Event::Reload)
                    host.module().reloadConfig(readConfig());
                else if (event == Console::Event::Line && !line.empty())
                    host.module().onMarketStatus(bson::fromJson(line));
            } catch (const std::exception& failure) {
                complain(failure.what());
            }
        }
    }
    utils::thread::io_service_pool::instance().shutdown();
}

} // namespace
} // namespace sandbox

int main(int argc, char** argv) {
    using sandbox::options::value;
    sandbox::options::options_description known;
    auto add = known.add_options();
    add("module", value<std::string>()->required(), "the broker module to load");
    add("config", value<std::string>()->required(), "its INI file, read again on SIGHUP");
    add("listen", value<std::string>()->default_value("127.0.0.1:9100"), "HOST:PORT; port 0 takes a free one");
    add("log-level", value<std::string>()->default_value("info"), "debug, info, warn or error");
    return sandbox::runProgram(argc, argv,
                               "Usage: broker-host --module FILE --config FILE [OPTION...]\n"
                               "Each JSON line on standard input is a market status.",
                               known, sandbox::serve);
}
