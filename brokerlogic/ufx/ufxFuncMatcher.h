#pragma once

#include "Protocol/FuncMatcher.h"

namespace broker::ufx {

/// Chooses between the plain and the spread order function by the request's `HedgeFlag`. Owned by the converter; any
/// thread may read it.
class ufxFuncMatcher : public FuncMatcher {
public:
    using FuncMatcher::FuncMatcher;

    void match(std::vector<const FuncMatchUnit*>& out, const std::string& unityFunc,
               const bson::BSONObj& params) const override;
};

} // namespace broker::ufx
