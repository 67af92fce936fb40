#include "ReqContent.h"

#include <algorithm>

namespace broker {
namespace {

/// More than a counter call has, so that filling a content takes no more allocations.
constexpr std::size_t USUAL_FIELDS = 32;

} // namespace

CommonReqContent::CommonReqContent() {
    params_.reserve(USUAL_FIELDS);
    byName_.reserve(USUAL_FIELDS);
}

std::vector<std::uint32_t>::const_iterator CommonReqContent::place_of(const std::string& name) const {
    return std::lower_bound(byName_.begin(), byName_.end(), name, [this](std::uint32_t position, const auto& wanted) {
        return params_[position].field->name < wanted;
    });
}

std::optional<std::uint32_t> CommonReqContent::position_of(const std::string& name) const {
    const auto place = place_of(name);
    if (place == byName_.end() || params_[*place].field->name != name)
        return std::nullopt;
    return *place;
}

void CommonReqContent::add_param(const PlatformFieldPtr& field, const std::string& value) {
    const auto place = place_of(field->name);
    if (place != byName_.end() && params_[*place].field->name == field->name) {
        params_[*place] = Param{field, value};
        return;
    }
    byName_.insert(place, static_cast<std::uint32_t>(params_.size()));
    params_.push_back(Param{field, value});
}

std::string CommonReqContent::get_value(const std::string& name) const {
    const auto position = position_of(name);
    return position ? params_[*position].value : std::string();
}

void CommonReqContent::set_value(const std::string& name, const std::string& value) {
    if (const auto position = position_of(name))
        params_[*position].value = value;
}

void CommonReqContent::encode_param(bson::BSONObjBuilder& element, const platform_field& field,
                                    const std::string& value) {
    element.append("name", field.name).append("type", field.type).append("value", value);
}

void CommonReqContent::encode(bson::BSONObjBuilder& builder) const {
    std::vector<const Param*> filled;
    for (const std::uint32_t position : byName_)
        if (!params_[position].value.empty())
            filled.push_back(&params_[position]);
    builder.appendArray("param", filled.size(), [&](auto& element, std::size_t index) {
        encode_param(element, *filled[index]->field, filled[index]->value);
    });
}

std::string CommonReqContent::to_string(HiddenFields hidden) const {
    std::string text;
    for (const std::uint32_t position : byName_) {
        const Param& param = params_[position];
        if (!param.field->is_hidden())
            text += param.field->name + ": " + param.value + "; ";
        else if (hidden == HiddenFields::Masked)
            text += param.field->name + ": " + MASK + "; ";
    }
    return text;
}

} // namespace broker
