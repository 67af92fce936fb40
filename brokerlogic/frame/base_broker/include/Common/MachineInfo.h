#pragma once

#include <string>

namespace broker {

/// Lays the "|"-separated items of a trader's machine out by a format of "%"-separated tokens. A token is literal
/// text, or an item's name followed by a tail that is both the item's fallback and its option.
/// Throws std::out_of_range when a MAC is too short for the colon form.
std::string layOutMachineInfo(const std::string& info, const std::string& format);

} // namespace broker
