#pragma once

#include <map>

#include "Protocol/uni_func.h"

namespace broker {

/// Finds unity functions by name in a table that outlives it. Owned by the converter; any thread may read it.
class UniformProtocol {
public:
    UniformProtocol(const uni_func* table, std::size_t count);

    /// Null for a name that is not in the table.
    const uni_func* findFunc(const std::string& name) const;
    /// Throws a std::string for a name that is not in the table.
    const uni_func* getFunc(const std::string& name) const;

private:
    std::map<std::string, const uni_func*> functions_;
};

} // namespace broker
