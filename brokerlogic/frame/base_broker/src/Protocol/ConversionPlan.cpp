#include "Protocol/ConversionPlan.h"

#include <algorithm>
#include <boost/make_shared.hpp>

namespace broker {
namespace {

bool hasSource(const FieldMatchUnit* match) {
    return match && !match->from.empty();
}

FieldOrderPtr nameOrderOf(const std::vector<PlatformFieldPtr>& fields) {
    const auto order = boost::make_shared<FieldOrder>();
    order->fields = fields;
    order->heads = CommonReqContent::heads_of(fields);
    for (const PlatformFieldPtr& field : fields)
        order->byName.push_back({field->name, static_cast<std::uint32_t>(order->byName.size())});
    const auto byName = [](const FieldPlace& a, const FieldPlace& b) { return a.name < b.name; };
    std::sort(order->byName.begin(), order->byName.end(), byName);
    // A field of a name that came before replaces that one, which a fixed order cannot do.
    const auto repeated = std::adjacent_find(order->byName.begin(), order->byName.end(),
                                             [](const FieldPlace& a, const FieldPlace& b) { return a.name == b.name; });
    return repeated == order->byName.end() ? order : nullptr;
}

const utils::SwapMap::Entry* valueMapOf(const FieldMatchUnit& match, const utils::SwapMap& valueMaps) {
    return match.swap ? valueMaps.findMap(match.from, match.to) : nullptr;
}

} // namespace

ConversionPlan::ConversionPlan(const FuncMatchUnit& row, const uni_func& unityFunc, const platform_func& platformFunc,
                               const utils::SwapMap& valueMaps) {
    for (const PlatformFieldPtr& field : platformFunc.req_fields) {
        RequestStep& step = request.emplace_back();
        step.field = field;
        step.match = row.findReqFieldMatch(field->name);
        if (hasSource(step.match)) {
            step.source = unityFunc.find_req_field(step.match->from);
            step.valueMap = valueMapOf(*step.match, valueMaps);
        }
        step.kind = valueKindOf(field->type);
        step.decimal = field->is_decimal();
        step.defaultText = anyToString(field->default_value);
    }
    requestOrder = nameOrderOf(platformFunc.req_fields);
    std::vector<std::string> names;
    std::vector<FieldValue> defaults;
    for (const uni_field& field : unityFunc.answer_fields()) {
        names.push_back(field.name);
        getUnityFieldDefault(defaults.emplace_back(), field);
    }
    answerLayout = boost::make_shared<FieldValues::Layout>(std::move(names), std::move(defaults));

    for (const uni_field& field : unityFunc.answer_fields()) {
        AnswerStep& step = answer.emplace_back();
        step.field = &field;
        step.slot = *answerLayout->slotOf(field.name);
        // A second field of the same name has a slot that is the first's.
        step.sharesDefault = step.slot + 1 == answer.size();
        step.match = row.findRespFieldMatch(field.name);
        if (hasSource(step.match)) {
            const PlatformFieldPtr* source = platformFunc.find_resp_field(step.match->from);
            step.source = source ? *source : nullptr;
            step.valueMap = valueMapOf(*step.match, valueMaps);
        }
        step.sourceless = step.match && !hasSource(step.match);
        step.swap = step.match && step.match->swap;
        step.type = field.type;
    }
}

} // namespace broker
