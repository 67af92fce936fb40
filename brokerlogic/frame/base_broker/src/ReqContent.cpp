#include "ReqContent.h"

#include <algorithm>

namespace broker {
namespace {

/// As many as most counter calls have: filling their content takes no more allocations, from the small ones that the
/// allocator keeps at hand.
constexpr std::size_t USUAL_FIELDS = 20;

} // namespace

CommonReqContent::CommonReqContent() {
    params_.reserve(USUAL_FIELDS);
    byName_.reserve(USUAL_FIELDS);
}

std::vector<CommonReqContent::Named>::const_iterator CommonReqContent::place_of(std::string_view name) const {
    return std::lower_bound(byName_.begin(), byName_.end(), name,
                            [](const Named& named, std::string_view wanted) { return named.name < wanted; });
}

std::optional<std::uint32_t> CommonReqContent::position_of(std::string_view name) const {
    const auto place = place_of(name);
    if (place == byName_.end() || place->name != name)
        return std::nullopt;
    return place->position;
}

void CommonReqContent::add_param(const PlatformFieldPtr& field, const std::string& value) {
    const auto place = place_of(field->name);
    if (place != byName_.end() && place->name == field->name) {
        // The definition holds the name that the entry points to.
        params_[place->position] = Param{field, value};
        byName_[place - byName_.begin()].name = field->name;
        return;
    }
    byName_.insert(place, Named{field->name, static_cast<std::uint32_t>(params_.size())});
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
    for (const Named& named : byName_)
        if (!params_[named.position].value.empty())
            filled.push_back(&params_[named.position]);
    builder.appendArray("param", filled.size(), [&](auto& element, std::size_t index) {
        encode_param(element, *filled[index]->field, filled[index]->value);
    });
}

std::string CommonReqContent::to_string(HiddenFields hidden) const {
    std::string text;
    for (const Named& named : byName_) {
        const Param& param = params_[named.position];
        if (!param.field->is_hidden())
            text += param.field->name + ": " + param.value + "; ";
        else if (hidden == HiddenFields::Masked)
            text += param.field->name + ": " + MASK + "; ";
    }
    return text;
}

} // namespace broker
