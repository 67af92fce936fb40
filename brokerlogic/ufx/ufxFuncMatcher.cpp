#include "ufxFuncMatcher.h"

#include "Common/AnyValue.h"
#include "Common/BsonValue.h"
#include "Futures/UnityFunctions.h"
#include "UfxConstants.h"
#include "UnityPacket.h"

namespace broker::ufx {
namespace {

const boost::any ORDER_FUNC = UFX_ORDER;
const boost::any SPREAD_ORDER_FUNC = UFX_SPREAD_ORDER;
constexpr char HEDGE_FLAG[] = "HedgeFlag";

const FuncMatchUnit* orderRow(Rows<FuncMatchUnit> table, const boost::any& funcNo) {
    return findRow(table, [&](const FuncMatchUnit& row) {
        return row.unityFunc == futures::FUNC_ORDER && anyEqual(row.platformFunc, funcNo);
    });
}

} // namespace

ufxFuncMatcher::ufxFuncMatcher(Rows<FuncMatchUnit> table)
    : FuncMatcher(table), orderRow_(orderRow(table, ORDER_FUNC)), spreadOrderRow_(orderRow(table, SPREAD_ORDER_FUNC)) {}

void ufxFuncMatcher::match(MatchedRows& out, const unity_req& request) const {
    const std::string& unityFunc = request.func->name;
    if (unityFunc != futures::FUNC_ORDER)
        return FuncMatcher::match(out, request);
    // Through the request's index of its parameters, which finds the field as the parameters' own lookup would.
    const bool spread = static_cast<char>(readInt(request.get_param(HEDGE_FLAG), HEDGE_FLAG)) == HEDGE_FLAG_SPREAD;
    const FuncMatchUnit* row = spread ? spreadOrderRow_ : orderRow_;
    // The lookup fails as it says.
    out.push_back(row ? row : getFuncMatch(unityFunc, spread ? SPREAD_ORDER_FUNC : ORDER_FUNC));
}

} // namespace broker::ufx
