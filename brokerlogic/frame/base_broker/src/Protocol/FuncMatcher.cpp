#include "Protocol/FuncMatcher.h"

#include <stdexcept>

#include "Common/AnyValue.h"
#include "Common/Text.h"
#include "UnityPacket.h"

namespace broker {

void FuncMatcher::match(MatchedRows& out, const unity_req& request) const {
    for (const FuncMatchUnit& row : rows_)
        if (row.unityFunc == request.func->name)
            out.push_back(&row);
}

const FuncMatchUnit* FuncMatcher::getFuncMatch(const std::string& unityFunc, const boost::any& platformFunc) const {
    const auto fits = [&](const auto& row) {
        return row.unityFunc == unityFunc && anyEqual(row.platformFunc, platformFunc);
    };
    if (const auto* row = findRow(rows_, fits))
        return row;
    throw std::runtime_error(
        formatText("[%s] function match not found for P[%s]", unityFunc, utils::anyToString(platformFunc)));
}

const FuncMatchUnit* FuncMatcher::getPushFuncMatch(int platformFunc) const {
    // Read in place: every push asks, and a number held as a value of another type is no match.
    const auto fits = [&](const auto& row) {
        const int* number = boost::any_cast<int>(&row.platformFunc);
        return number && *number == platformFunc;
    };
    if (const auto* row = findRow(rows_, fits))
        return row;
    throw std::runtime_error(
        formatText("push function match not found for P[%s]", anyToString(boost::any(platformFunc))));
}

} // namespace broker
