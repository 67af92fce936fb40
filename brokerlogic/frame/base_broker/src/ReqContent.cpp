#include "ReqContent.h"

namespace broker {

void CommonReqContent::add_param(const PlatformFieldPtr& field, const std::string& value) {
    params_.insert_or_assign(field->name, Param{field, value});
}

std::string CommonReqContent::get_value(const std::string& name) const {
    const auto found = params_.find(name);
    return found == params_.end() ? std::string() : found->second.value;
}

void CommonReqContent::set_value(const std::string& name, const std::string& value) {
    if (const auto found = params_.find(name); found != params_.end())
        found->second.value = value;
}

void CommonReqContent::encode_param(bson::BSONObjBuilder& element, const platform_field& field,
                                    const std::string& value) {
    element.append("name", field.name).append("type", field.type).append("value", value);
}

void CommonReqContent::encode(bson::BSONObjBuilder& builder) const {
    std::vector<const Param*> filled;
    for (const auto& entry : params_)
        if (!entry.second.value.empty())
            filled.push_back(&entry.second);
    builder.appendArray("param", filled.size(), [&](auto& element, std::size_t index) {
        encode_param(element, *filled[index]->field, filled[index]->value);
    });
}

std::string CommonReqContent::to_string(HiddenFields hidden) const {
    std::string text;
    for (const auto& [name, param] : params_) {
        if (!param.field->is_hidden())
            text += name + ": " + param.value + "; ";
        else if (hidden == HiddenFields::Masked)
            text += name + ": " + MASK + "; ";
    }
    return text;
}

} // namespace broker
