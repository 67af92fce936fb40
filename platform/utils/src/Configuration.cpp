#include "utils/Configuration.h"

#include <boost/lexical_cast/try_lexical_convert.hpp>
#include <boost/property_tree/ini_parser.hpp>

namespace utils {

Configuration::Configuration(const std::string& path) {
    boost::property_tree::ptree tree;
    try {
        boost::property_tree::read_ini(path, tree);
    } catch (const boost::property_tree::ini_parser_error& error) {
        throw std::runtime_error(std::string("cannot read configuration ") + error.what());
    }
    for (const auto& [section, keys] : tree)
        for (const auto& [key, value] : keys)
            sections_[section][key] = value.data();
}

std::string Configuration::read(const std::string& section, const std::string& key) const {
    const auto keys = sections_.find(section);
    if (keys == sections_.end())
        return {};
    const auto value = keys->second.find(key);
    return value == keys->second.end() ? std::string() : value->second;
}

int Configuration::readInt(const std::string& section, const std::string& key, int fallback) const {
    const std::string text = read(section, key);
    int value = fallback;
    if (!text.empty() && !boost::conversion::try_lexical_convert(text, value))
        throw std::runtime_error("setting [" + section + "] " + key + " is not an integer: " + text);
    return value;
}

std::vector<std::string> Configuration::sections() const {
    std::vector<std::string> names;
    for (const auto& section : sections_)
        names.push_back(section.first);
    return names;
}

std::vector<std::string> Configuration::keys(const std::string& section) const {
    std::vector<std::string> names;
    if (const auto keys = sections_.find(section); keys != sections_.end())
        for (const auto& key : keys->second)
            names.push_back(key.first);
    return names;
}

} // namespace utils
