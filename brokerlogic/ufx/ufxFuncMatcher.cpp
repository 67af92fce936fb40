#include "ufxFuncMatcher.h"

#include "Common/BsonValue.h"
#include "Futures/UnityFunctions.h"
#include "UfxConstants.h"

namespace broker::ufx {
namespace {

constexpr char HEDGE_FLAG_SPREAD = '2';

// Made once: a boost::any made of a number for each order would cost a heap allocation.
const boost::any ORDER_FUNC = UFX_ORDER;
const boost::any SPREAD_ORDER_FUNC = UFX_SPREAD_ORDER;

} // namespace

void ufxFuncMatcher::match(std::vector<const FuncMatchUnit*>& out, const std::string& unityFunc,
                           const bson::BSONObj& params) const {
    if (unityFunc != futures::FUNC_ORDER)
        return FuncMatcher::match(out, unityFunc, params);
    int hedgeFlag = 0;
    const bool spread = static_cast<char>(getBsonInt(hedgeFlag, params, "HedgeFlag")) == HEDGE_FLAG_SPREAD;
    out.push_back(getFuncMatch(unityFunc, spread ? SPREAD_ORDER_FUNC : ORDER_FUNC));
}

} // namespace broker::ufx
