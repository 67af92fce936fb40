#pragma once

#include <optional>
#include <string>

namespace broker {

/// Lays the "|"-separated items of a trader's machine out by a format of "%"-separated tokens. A token is literal
/// text, or an item's name followed by a tail that is both the item's fallback and its option.
/// Nothing when the text cannot take the format: a MAC address that is not hex digits once '-', ':' and '.' are out,
/// or has fewer than 12 for the colon form, or an IP address that is not ASCII. Then `why` says what is wrong.
std::optional<std::string> layOutMachineInfo(const std::string& info, const std::string& format, std::string& why);

} // namespace broker
