#pragma once

#include <string>

namespace utils {

/// Returns `text` unchanged: the cipher belongs to the real host, whose library takes this one's place.
std::string decryptPassword(const std::string& key, const std::string& text);

} // namespace utils
