#include "SettingsCheck.h"

#include <algorithm>
#include <stdexcept>

#include "Common/Log.h"

namespace broker {
namespace {

/// Nothing when the key holds a whole number of at least `least`, or is empty and so takes its default.
std::optional<std::string> numberFrom(const utils::Configuration& config, const char* section, const char* key,
                                      int least, const char* wanted) {
    if (config.read(section, key).empty())
        return std::nullopt;
    const auto number = settingNumber(config, section, key);
    if (number && *number >= least)
        return std::nullopt;
    return std::string(wanted);
}

} // namespace

void SettingsCheck::judge(const utils::Configuration& config) const {
    warnOfUnread(config);
    for (const SettingRow& row : rows_)
        if (const auto wanted = row.rule(config, row.section, row.key))
            throw std::invalid_argument(formatText("setting [%s] %s = \"%s\": wanted %s", row.section, row.key,
                                                   config.read(row.section, row.key), *wanted));
}

bool SettingsCheck::readsSection(const std::string& section) const {
    return std::any_of(rows_.begin(), rows_.end(), [&](const SettingRow& row) { return row.section == section; });
}

bool SettingsCheck::reads(const std::string& section, const std::string& key) const {
    return std::any_of(rows_.begin(), rows_.end(),
                       [&](const SettingRow& row) { return row.section == section && row.key == key; });
}

// A section that no row names may be the host's own, so its keys are not the module's business.
void SettingsCheck::warnOfUnread(const utils::Configuration& config) const {
    for (const std::string& section : config.sections())
        if (readsSection(section))
            for (const std::string& key : config.keys(section))
                if (!reads(section, key))
                    BROKER_LOG(Warn, "==: [%s] %s is no setting that the module reads, and is ignored", section, key);
}

std::optional<std::string> anyText(const utils::Configuration& /*config*/, const char* /*section*/,
                                   const char* /*key*/) {
    return std::nullopt;
}

std::optional<std::string> zeroOrOne(const utils::Configuration& config, const char* section, const char* key) {
    if (config.read(section, key).empty())
        return std::nullopt;
    const auto number = settingNumber(config, section, key);
    if (number == 0 || number == 1)
        return std::nullopt;
    return std::string("0 for off or 1 for on");
}

std::optional<std::string> countFromOne(const utils::Configuration& config, const char* section, const char* key) {
    return numberFrom(config, section, key, 1, "a whole number from 1");
}

std::optional<std::string> secondsAboveZero(const utils::Configuration& config, const char* section, const char* key) {
    return numberFrom(config, section, key, 1, "a whole number of seconds above 0");
}

std::optional<int> settingNumber(const utils::Configuration& config, const char* section, const char* key) {
    try {
        return config.readInt(section, key, 0);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

} // namespace broker
