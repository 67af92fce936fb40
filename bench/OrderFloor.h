#pragma once

#include "PlainBson.h"

namespace bench {

/// The least an order can cost: one walk through its parameters, then the agent's document for ACCOUNT.
plain::Document orderFloor(std::string_view params);

} // namespace bench
