/*
 * Runs the measurements one after another, the single one named by --only, or the limit checks in
 * their place. Logging and the descriptor limit are set first, because a child process takes over
 * the limit in force when it starts. Failures travel as exceptions to main, which prints them and
 * sets the exit status.
 */
#include <log4cxx/consoleappender.h>
#include <log4cxx/logger.h>
#include <log4cxx/simplelayout.h>
#include <sys/resource.h>

#include <boost/program_options.hpp>
#include <iostream>

#include "Measurements.h"
#include "utils/io_service_pool.h"

namespace bench {
namespace {

namespace options = boost::program_options;

struct Step {
    std::string_view name;
    void (*run)();
};

// The rows run in this order, and --only is compared with their names. The help text repeats the
// names by hand, so a new row needs an entry there too.
constexpr Step MEASUREMENTS[] = {{"order", measureOrder},
                                 {"record", measureRecord},
                                 {"round_trip", measureRoundTrip},
                                 {"long_answer", measureLongAnswer},
                                 {"threads", measureThreads}};

void logWarnings() {
    const auto root = log4cxx::Logger::getRootLogger();
    root->setLevel(log4cxx::Level::getWarn());
    // Warnings go to stderr, which keeps them out of the figures on stdout.
    root->addAppender(std::make_shared<log4cxx::ConsoleAppender>(std::make_shared<log4cxx::SimpleLayout>(),
                                                                 log4cxx::ConsoleAppender::getSystemErr()));
}

/// The host inherits the limit, and needs two descriptors for each session.
void raiseDescriptorLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    // A process may raise its soft limit up to the hard one without privileges.
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

void measure(const std::string& only) {
    bool known = false;
    for (const Step& step : MEASUREMENTS) {
        if (!only.empty() && only != step.name)
            continue;
        known = true;
        step.run();
        // Output to a pipe or file waits in a buffer; the flush brings out a step's figures before
        // the next one starts.
        std::fflush(stdout);
    }
    if (!known)
        throw std::invalid_argument("unknown measurement [" + only + "]");
}

void run(int argc, char** argv) {
    options::options_description known("Usage: broker-bench [OPTION...]\nMeasures the module against plain floors");
    auto add = known.add_options();
    add("help", "show this text");
    // The empty default selects every row. "all" is merely how the help shows it: given as a
    // value, it is an unknown measurement.
    add("only", options::value<std::string>()->default_value("", "all"),
        "order, record, round_trip, long_answer or threads");
    add("limits", "check the longest list and an oversized answer instead");
    options::variables_map given;
    const options::positional_options_description none;
    // Allowing no positional arguments turns a stray word into an error.
    options::store(options::command_line_parser(argc, argv).options(known).positional(none).run(), given);

    logWarnings();
    raiseDescriptorLimit();
    if (given.count("help")) {
        std::cout << known;
    } else if (given.count("limits")) {
        checkLongestList();
        checkOversizedAnswer();
    } else {
        measure(given["only"].as<std::string>());
    }
}

} // namespace
} // namespace bench

int main(int argc, char** argv) {
    int status = EXIT_SUCCESS;
    try {
        bench::run(argc, argv);
    } catch (const std::exception& failure) {
        std::cerr << "broker-bench: " << failure.what() << '\n';
        status = EXIT_FAILURE;
    }
    // Outside the try block, so that the pool is shut down after a failure as well.
    utils::thread::io_service_pool::instance().shutdown();
    return status;
}
