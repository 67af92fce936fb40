#include "Protocol/FuncMatchUnit.h"

#include "Common/Text.h"

namespace broker {

FuncMatchUnit::FuncMatchUnit(std::string_view unityFunc, boost::any platformFunc, Rows<FieldMatchUnit> reqMatches,
                             Rows<FieldMatchUnit> respMatches, bool secondary, std::uint8_t order)
    : unityFunc(unityFunc),
      platformFunc(std::move(platformFunc)),
      reqMatches(reqMatches),
      respMatches(respMatches),
      secondary(secondary),
      order(order) {}

const FieldMatchUnit& FuncMatchUnit::find(Rows<FieldMatchUnit> matches, const std::string& name) const {
    if (const auto* match = findRow(matches, [&](const FieldMatchUnit& row) { return row.to == name; }))
        return *match;
    throw formatText("[%s - %s] field match not found", unityFunc, name);
}

} // namespace broker
