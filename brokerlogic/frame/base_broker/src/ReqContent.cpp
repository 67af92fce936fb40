#include "ReqContent.h"

#include <algorithm>

namespace broker {
namespace {

/// More than a counter call has, so that filling a content takes one allocation.
constexpr std::size_t USUAL_FIELDS = 32;

/// Where the field of that name is, or would be.
template <class Params>
auto placeOf(Params& params, const std::string& name) {
    return std::lower_bound(params.begin(), params.end(), name,
                            [](const auto& param, const std::string& wanted) { return param.field->name < wanted; });
}

} // namespace

CommonReqContent::CommonReqContent() {
    params_.reserve(USUAL_FIELDS);
}

void CommonReqContent::add_param(const PlatformFieldPtr& field, const std::string& value) {
    const auto place = placeOf(params_, field->name);
    if (place != params_.end() && place->field->name == field->name)
        *place = Param{field, value};
    else
        params_.insert(place, Param{field, value});
}

std::string CommonReqContent::get_value(const std::string& name) const {
    const auto place = placeOf(params_, name);
    return place != params_.end() && place->field->name == name ? place->value : std::string();
}

void CommonReqContent::set_value(const std::string& name, const std::string& value) {
    if (const auto place = placeOf(params_, name); place != params_.end() && place->field->name == name)
        place->value = value;
}

void CommonReqContent::encode_param(bson::BSONObjBuilder& element, const platform_field& field,
                                    const std::string& value) {
    element.append("name", field.name).append("type", field.type).append("value", value);
}

void CommonReqContent::encode(bson::BSONObjBuilder& builder) const {
    std::vector<const Param*> filled;
    for (const Param& param : params_)
        if (!param.value.empty())
            filled.push_back(&param);
    builder.appendArray("param", filled.size(), [&](auto& element, std::size_t index) {
        encode_param(element, *filled[index]->field, filled[index]->value);
    });
}

std::string CommonReqContent::to_string(HiddenFields hidden) const {
    std::string text;
    for (const Param& param : params_) {
        if (!param.field->is_hidden())
            text += param.field->name + ": " + param.value + "; ";
        else if (hidden == HiddenFields::Masked)
            text += param.field->name + ": " + MASK + "; ";
    }
    return text;
}

} // namespace broker
