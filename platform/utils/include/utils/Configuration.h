#pragma once

#include <map>
#include <string>
#include <vector>

namespace utils {

/// The settings of an INI file, as they stood when it was read. Shared by host and module; any thread may read it.
class Configuration {
public:
    /// Throws std::runtime_error, naming the file, when it is missing or malformed.
    explicit Configuration(const std::string& path);

    /// The empty text when the key is absent.
    std::string read(const std::string& section, const std::string& key) const;
    /// `fallback` when the key is absent or empty. Throws std::runtime_error for a value that is no integer, so that
    /// a mistyped switch such as TLS is never taken for "off".
    int readInt(const std::string& section, const std::string& key, int fallback) const;

    std::vector<std::string> sections() const;
    /// The keys of a section in the order of their names; none for a section that is absent.
    std::vector<std::string> keys(const std::string& section) const;

private:
    std::map<std::string, std::map<std::string, std::string>> sections_;
};

} // namespace utils
