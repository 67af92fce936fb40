#pragma once

#include <vector>

#include "Protocol/FuncMatchUnit.h"
#include "bson/BSONObj.h"

namespace broker {

/// Finds the rows of a function-match table that outlives it. Owned by the converter; any thread may read it.
class FuncMatcher {
public:
    explicit FuncMatcher(Rows<FuncMatchUnit> table = {}) : rows_(table) {}
    virtual ~FuncMatcher() = default;

    /// Appends the rows that serve a request, in table order.
    virtual void match(std::vector<const FuncMatchUnit*>& out, const std::string& unityFunc,
                       const bson::BSONObj& params) const;

    /// The first row that fits. Both throw std::runtime_error when there is none.
    const FuncMatchUnit* getFuncMatch(const std::string& unityFunc, const boost::any& platformFunc) const;
    const FuncMatchUnit* getPushFuncMatch(const boost::any& platformFunc) const;

    Rows<FuncMatchUnit> rows() const { return rows_; }

private:
    Rows<FuncMatchUnit> rows_;
};

} // namespace broker
