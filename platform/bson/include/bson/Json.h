// For the programs around the module only: no host library has it, and the module does not include it.
#pragma once

#include <functional>

#include "bson/BSONObj.h"

namespace bson {

/// Reads one JSON object. Throws std::invalid_argument for anything else.
BSONObj fromJson(std::string_view json);

using ToUtf8 = std::function<std::string(const std::string&)>;

/// One line of JSON. JSON can only carry UTF-8, so every other text goes through `toUtf8` first.
std::string toJson(const BSONObj& document, const ToUtf8& toUtf8);

} // namespace bson
