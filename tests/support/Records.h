#pragma once

#include <string>

#include "FieldValues.h"

namespace test {

/// The value of that name, found as a record is written, by walking its values; none when it has none.
inline broker::FieldValue valueOf(const broker::FieldValues& values, const std::string& name) {
    for (const auto& [held, value] : values)
        if (held == name)
            return value.value();
    return {};
}

} // namespace test
