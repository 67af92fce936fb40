#include "ufxFuncMatcher.h"

#include "Common/BsonValue.h"
#include "Futures/UnityFunctions.h"
#include "UfxConstants.h"

namespace broker::ufx {

void ufxFuncMatcher::match(std::vector<const FuncMatchUnit*>& out, const std::string& unityFunc,
                           const bson::BSONObj& params) const {
    if (unityFunc != futures::FUNC_ORDER)
        return FuncMatcher::match(out, unityFunc, params);
    int hedgeFlag = 0;
    const bool spread = static_cast<char>(getBsonInt(hedgeFlag, params, "HedgeFlag")) == HEDGE_FLAG_SPREAD;
    out.push_back(getFuncMatch(unityFunc, spread ? UFX_SPREAD_ORDER : UFX_ORDER));
}

} // namespace broker::ufx
