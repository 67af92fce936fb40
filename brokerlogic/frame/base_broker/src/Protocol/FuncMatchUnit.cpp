#include "Protocol/FuncMatchUnit.h"

#include "Common/Text.h"

namespace broker {
namespace {

const FieldMatchUnit* findMatch(Rows<FieldMatchUnit> matches, const std::string& name) {
    return findRow(matches, [&](const FieldMatchUnit& row) { return row.to == name; });
}

} // namespace

FuncMatchUnit::FuncMatchUnit(std::string_view unityFunc, boost::any platformFunc, Rows<FieldMatchUnit> reqMatches,
                             Rows<FieldMatchUnit> respMatches, bool secondary, std::uint8_t order)
    : unityFunc(unityFunc),
      platformFunc(std::move(platformFunc)),
      reqMatches(reqMatches),
      respMatches(respMatches),
      secondary(secondary),
      order(order) {}

const FieldMatchUnit* FuncMatchUnit::findReqFieldMatch(const std::string& name) const {
    return findMatch(reqMatches, name);
}

const FieldMatchUnit* FuncMatchUnit::findRespFieldMatch(const std::string& name) const {
    return findMatch(respMatches, name);
}

const FieldMatchUnit& FuncMatchUnit::getReqFieldMatch(const std::string& name) const {
    if (const auto* match = findReqFieldMatch(name))
        return *match;
    throw fieldMatchNotFound(name);
}

const FieldMatchUnit& FuncMatchUnit::getRespFieldMatch(const std::string& name) const {
    if (const auto* match = findRespFieldMatch(name))
        return *match;
    throw fieldMatchNotFound(name);
}

std::string FuncMatchUnit::fieldMatchNotFound(const std::string& name) const {
    return formatText("[%s - %s] field match not found", unityFunc, name);
}

} // namespace broker
