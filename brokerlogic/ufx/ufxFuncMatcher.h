#pragma once

#include "Protocol/FuncMatcher.h"

namespace broker::ufx {

/// Chooses between the plain and the spread order function by the request's `HedgeFlag`. Owned by the converter; any
/// thread may read it.
class ufxFuncMatcher : public FuncMatcher {
public:
    explicit ufxFuncMatcher(Rows<FuncMatchUnit> table);

    void match(MatchedRows& out, const unity_req& request) const override;

private:
    /// Found once; null when the table lacks it.
    const FuncMatchUnit* orderRow_;
    const FuncMatchUnit* spreadOrderRow_;
};

} // namespace broker::ufx
