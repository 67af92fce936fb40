#pragma once

#include <string>

namespace utils {

/// Bytes that are not GBK become U+FFFD. Any thread may call it.
std::string gbk2utf8(const std::string& text);

/// Bytes that are not UTF-8, or that GBK has no character for, become '?'. Any thread may call it.
std::string utf82gbk(const std::string& text);

} // namespace utils
