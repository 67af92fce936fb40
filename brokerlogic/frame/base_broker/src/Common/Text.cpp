#include "Common/Text.h"

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>
#include <boost/algorithm/string/trim.hpp>
#include <boost/format.hpp>

namespace broker {

std::string detail::fill(const char* format, std::initializer_list<std::string> arguments) {
    boost::format text(format);
    for (const auto& argument : arguments)
        text % argument;
    return text.str();
}

std::string trimBlanks(const std::string& text) {
    return boost::trim_copy_if(text, boost::is_any_of(" "));
}

std::vector<std::string> splitAt(const std::string& text, std::string_view separators) {
    std::vector<std::string> pieces;
    boost::split(pieces, text, boost::is_any_of(separators));
    return pieces;
}

} // namespace broker
