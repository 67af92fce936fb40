#include "ReqContent.h"

#include <algorithm>

namespace broker {
namespace {

constexpr char PARAM[] = "param";
constexpr char NAME[] = "name";
constexpr char TYPE[] = "type";
constexpr char VALUE[] = "value";

// The bytes of the array, of a head besides its texts, and of an item besides its head and value, for an array of
// fewer than a hundred items.
constexpr std::size_t ARRAY_SIZE = 12;
constexpr std::size_t HEAD_SIZE = 27;
constexpr std::size_t ITEM_SIZE = 16;

} // namespace

const std::vector<FieldPlace>& CommonReqContent::places(std::vector<FieldPlace>& scratch) const {
    if (!order_)
        return byName_;
    if (params_.size() == order_->byName.size())
        return order_->byName;
    scratch.clear();
    std::copy_if(order_->byName.begin(), order_->byName.end(), std::back_inserter(scratch),
                 [&](const FieldPlace& place) { return place.position < params_.size(); });
    return scratch;
}

std::vector<FieldPlace>::const_iterator CommonReqContent::place_of(std::string_view name) const {
    const std::vector<FieldPlace>& byName = order_ ? order_->byName : byName_;
    return std::lower_bound(byName.begin(), byName.end(), name,
                            [](const FieldPlace& place, std::string_view wanted) { return place.name < wanted; });
}

std::optional<std::uint32_t> CommonReqContent::position_of(std::string_view name) const {
    const auto place = place_of(name);
    const auto end = order_ ? order_->byName.end() : byName_.end();
    if (place == end || place->name != name || place->position >= params_.size())
        return std::nullopt;
    return place->position;
}

void CommonReqContent::leave_fixed_order() {
    std::vector<FieldPlace> added;
    byName_ = places(added);
    // They hold the names and the fields that were added.
    owned_ = order_->fields;
    order_.reset();
}

void CommonReqContent::add_param(const PlatformFieldPtr& field, const std::string& value) {
    if (order_)
        leave_fixed_order();
    if (params_.empty())
        byName_.reserve(USUAL_FIELDS);
    owned_.push_back(field);
    const auto place = place_of(field->name);
    if (place != byName_.end() && place->name == field->name) {
        // The definition holds the name that the entry points to.
        params_[place->position] = Param{field.get(), std::string(value)};
        byName_[place - byName_.begin()].name = field->name;
        return;
    }
    byName_.insert(place, FieldPlace{field->name, static_cast<std::uint32_t>(params_.size())});
    params_.emplace_back(field.get(), std::string(value));
}

bool CommonReqContent::lay_out(FieldOrderPtr order) {
    if (!params_.empty())
        return false;
    order_ = std::move(order);
    return true;
}

void CommonReqContent::append_param(std::string&& value) {
    params_.emplace_back(order_->fields[params_.size()].get(), std::move(value));
}

std::string CommonReqContent::get_value(const std::string& name) const {
    const auto position = position_of(name);
    return position ? params_[*position].value : std::string();
}

void CommonReqContent::set_value(const std::string& name, const std::string& value) {
    if (const auto position = position_of(name))
        params_[*position].value = value;
}

std::vector<bson::BSONObj> CommonReqContent::heads_of(const std::vector<PlatformFieldPtr>& fields) {
    bson::BSONObjBuilder builder;
    builder.appendArray(PARAM, fields.size(), [&](auto& head, std::size_t index) {
        head.append(NAME, fields[index]->name).append(TYPE, fields[index]->type);
    });
    const bson::BSONObj all = builder.obj();
    std::vector<bson::BSONObj> heads;
    for (const bson::BSONElement& head : all.getField(PARAM).elements())
        heads.push_back(head.asObject());
    return heads;
}

void CommonReqContent::encode_param(bson::BSONObjBuilder& element, std::uint32_t position,
                                    const std::string& value) const {
    if (order_)
        element.appendFields(order_->heads[position]);
    else
        element.append(NAME, params_[position].field->name).append(TYPE, params_[position].field->type);
    element.append(VALUE, value);
}

void CommonReqContent::encode(bson::BSONObjBuilder& builder) const {
    std::vector<FieldPlace> scratch;
    boost::container::small_vector<std::uint32_t, USUAL_FIELDS> filled;
    for (const FieldPlace& place : places(scratch))
        if (!params_[place.position].value.empty())
            filled.push_back(place.position);
    builder.appendArray(PARAM, filled.size(), [&](auto& element, std::size_t index) {
        encode_param(element, filled[index], params_[filled[index]].value);
    });
}

std::size_t CommonReqContent::size_hint() const {
    std::size_t size = ARRAY_SIZE;
    for (std::size_t position = 0; position < params_.size(); ++position) {
        const Param& param = params_[position];
        // The heads are read again at once, and a field's definition is not.
        const std::size_t head =
            order_ ? order_->heads[position].size() : HEAD_SIZE + param.field->name.size() + param.field->type.size();
        size += head + ITEM_SIZE + param.value.size();
    }
    return size;
}

std::string CommonReqContent::to_string(HiddenFields hidden) const {
    std::string text;
    std::vector<FieldPlace> scratch;
    for (const FieldPlace& place : places(scratch)) {
        const Param& param = params_[place.position];
        if (!param.field->is_hidden())
            text += param.field->name + ": " + param.value + "; ";
        else if (hidden == HiddenFields::Masked)
            text += param.field->name + ": " + MASK + "; ";
    }
    return text;
}

} // namespace broker
