#pragma once

#include <optional>
#include <string>
#include <vector>

#include "utils/Configuration.h"

namespace broker {

/// What a setting has to hold: nothing when its value is right, else what is wanted. A rule may read the settings
/// that decide how its own is used.
using SettingRule = std::optional<std::string> (*)(const utils::Configuration& config, const char* section,
                                                   const char* key);

/// One key that a part of the broker reads, and its rule.
struct SettingRow {
    const char* section;
    const char* key;
    SettingRule rule;
};

/// The keys that the layers of a broker read, each with its rule, so that a wrong value fails the start or the reload
/// rather than the first login. Made and used by one thread, for one judgement.
class SettingsCheck {
public:
    template <std::size_t Count>
    void add(const SettingRow (&rows)[Count]) {
        rows_.insert(rows_.end(), rows, rows + Count);
    }

    /// Warns of each key that no row names in a section that a row names. Then throws std::invalid_argument, naming
    /// the section, the key, the value and what is wanted, for the first value that its rule refuses.
    void judge(const utils::Configuration& config) const;

private:
    bool readsSection(const std::string& section) const;
    bool reads(const std::string& section, const std::string& key) const;
    void warnOfUnread(const utils::Configuration& config) const;

    std::vector<SettingRow> rows_;
};

/// The rules that several layers use. An empty value stands for the key's default, which is right.
std::optional<std::string> anyText(const utils::Configuration& config, const char* section, const char* key);
std::optional<std::string> zeroOrOne(const utils::Configuration& config, const char* section, const char* key);
std::optional<std::string> countFromOne(const utils::Configuration& config, const char* section, const char* key);
std::optional<std::string> secondsAboveZero(const utils::Configuration& config, const char* section, const char* key);

/// The whole number that `readInt` gives for the key, or nothing when it gives none.
std::optional<int> settingNumber(const utils::Configuration& config, const char* section, const char* key);

} // namespace broker
