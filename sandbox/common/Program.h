#pragma once

#include <boost/program_options.hpp>
#include <functional>

namespace sandbox {

namespace options = boost::program_options;

/// A program's main: reads the arguments, answers --help, and turns any failure into one line and status 1.
/// It blocks the signals that Console takes, so it has to run before any thread is started.
int runProgram(int argc, char** argv, const std::string& usage, options::options_description known,
               const std::function<void(const options::variables_map&)>& body);

/// One line on standard error. Any thread may call it.
void complain(const std::string& text);

} // namespace sandbox
