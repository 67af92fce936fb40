#include "ufxFuncMatcher.h"

#include "Common/AnyValue.h"
#include "Common/BsonValue.h"
#include "Futures/UnityFunctions.h"
#include "UfxConstants.h"

namespace broker::ufx {
namespace {

const boost::any ORDER_FUNC = UFX_ORDER;
const boost::any SPREAD_ORDER_FUNC = UFX_SPREAD_ORDER;

const FuncMatchUnit* orderRow(Rows<FuncMatchUnit> table, const boost::any& funcNo) {
    return findRow(table, [&](const FuncMatchUnit& row) {
        return row.unityFunc == futures::FUNC_ORDER && anyEqual(row.platformFunc, funcNo);
    });
}

} // namespace

ufxFuncMatcher::ufxFuncMatcher(Rows<FuncMatchUnit> table)
    : FuncMatcher(table), orderRow_(orderRow(table, ORDER_FUNC)), spreadOrderRow_(orderRow(table, SPREAD_ORDER_FUNC)) {}

void ufxFuncMatcher::match(MatchedRows& out, const std::string& unityFunc, const bson::BSONObj& params) const {
    if (unityFunc != futures::FUNC_ORDER)
        return FuncMatcher::match(out, unityFunc, params);
    int hedgeFlag = 0;
    const bool spread = static_cast<char>(getBsonInt(hedgeFlag, params, "HedgeFlag")) == HEDGE_FLAG_SPREAD;
    const FuncMatchUnit* row = spread ? spreadOrderRow_ : orderRow_;
    // The lookup fails as it says.
    out.push_back(row ? row : getFuncMatch(unityFunc, spread ? SPREAD_ORDER_FUNC : ORDER_FUNC));
}

} // namespace broker::ufx
