#include "Protocol/ConversionPlan.h"

namespace broker {
namespace {

bool hasSource(const FieldMatchUnit* match) {
    return match && !match->from.empty();
}

const utils::SwapMap::Entry* valueMapOf(const FieldMatchUnit& match, const utils::SwapMap& valueMaps) {
    return match.swap ? lookUpOrNull([&] { return &valueMaps.getMap(match.from, match.to); }) : nullptr;
}

} // namespace

ConversionPlan::ConversionPlan(const FuncMatchUnit& row, const uni_func& unityFunc, const platform_func& platformFunc,
                               const utils::SwapMap& valueMaps) {
    for (const PlatformFieldPtr& field : platformFunc.req_fields) {
        RequestStep& step = request.emplace_back();
        step.field = field;
        step.match = lookUpOrNull([&] { return &row.getReqFieldMatch(field->name); });
        if (hasSource(step.match)) {
            step.source = lookUpOrNull([&] { return unityFunc.get_req_field(step.match->from); });
            step.valueMap = valueMapOf(*step.match, valueMaps);
        }
    }
    for (const uni_field& field : unityFunc.answer_fields()) {
        AnswerStep& step = answer.emplace_back();
        step.field = &field;
        step.match = lookUpOrNull([&] { return &row.getRespFieldMatch(field.name); });
        if (hasSource(step.match)) {
            step.source = lookUpOrNull([&] { return platformFunc.get_resp_field(step.match->from); });
            step.valueMap = valueMapOf(*step.match, valueMaps);
        }
    }
}

} // namespace broker
