#pragma once

#include <boost/container/small_vector.hpp>

#include "Protocol/FuncMatchUnit.h"
#include "bson/BSONObj.h"

namespace broker {

class unity_req;

/// The function-match rows that serve one request: a few at most, held without a heap allocation.
using MatchedRows = boost::container::small_vector<const FuncMatchUnit*, 4>;

/// Finds the rows of a function-match table that outlives it. Owned by the converter; any thread may read it.
class FuncMatcher {
public:
    explicit FuncMatcher(Rows<FuncMatchUnit> table = {}) : rows_(table) {}
    virtual ~FuncMatcher() = default;

    /// Appends the rows that serve a request, in table order.
    virtual void match(MatchedRows& out, const unity_req& request) const;

    /// The first row that fits. Both throw std::runtime_error when there is none.
    const FuncMatchUnit* getFuncMatch(const std::string& unityFunc, const boost::any& platformFunc) const;
    const FuncMatchUnit* getPushFuncMatch(int platformFunc) const;

    Rows<FuncMatchUnit> rows() const { return rows_; }

private:
    Rows<FuncMatchUnit> rows_;
};

} // namespace broker
