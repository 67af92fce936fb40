#include "UnityPacket.h"

#include <algorithm>
#include <boost/make_shared.hpp>
#include <stdexcept>

#include "Common/BsonValue.h"
#include "Common/Log.h"
#include "Common/Secrets.h"
#include "utils/Password.h"

namespace broker {
namespace {

/// The one character field that the generic form carries as a code.
constexpr std::string_view ACCOUNT_TYPE_FIELD = "accountType";

void readCharacter(HostValue& out, const bson::BSONElement& element, const std::string& name, bool asCode) {
    if (asCode)
        return out.setChar(static_cast<char>(readInt(element, name)));
    const std::string text = readString(element, name);
    if (!text.empty())
        out.setChar(text.front());
}

std::string readText(const bson::BSONElement& element, const std::string& name, const std::string& key) {
    std::string text = readString(element, name);
    return isPassword(name) ? utils::decryptPassword(key, text) : std::move(text);
}

void readValue(HostValue& out, const bson::BSONElement& element, const uni_field& field, const std::string& key,
               bool codes) {
    switch (field.type) {
        case UNI_INT: return out.setInt(readInt(element, field.name));
        case UNI_INT64: return out.setInt64(readInt64(element, field.name));
        case UNI_DOUBLE: return out.setDouble(readDouble(element, field.name));
        case UNI_BOOL: return out.setBool(readBool(element, field.name));
        case UNI_CHAR: return readCharacter(out, element, field.name, codes);
        default: return out.setText(readText(element, field.name, key));
    }
}

} // namespace

unity_req::unity_req(const uni_func* func, bson::BSONObj params)
    : params(std::move(params)),
      func(func),
      fields_(this->params.elements()),
      logs_debug_(isLogEnabled(LogLevel::Debug)) {}

const bson::BSONElement* unity_req::field(const std::string& name) const {
    const auto found = std::find_if(fields_.begin(), fields_.end(),
                                    [&](const bson::BSONElement& field) { return field.name() == name; });
    return found == fields_.end() ? nullptr : &*found;
}

bson::BSONElement unity_req::get_param(const std::string& name) const {
    if (const bson::BSONElement* found = field(name))
        return *found;
    return contains(name, '.') ? params.getFieldDotted(name) : bson::BSONElement();
}

bool unity_req::has_param(const std::string& name) const {
    return field(name) || (contains(name, '.') && !params.getFieldDotted(name).missing());
}

bson::BSONElement unity_req::find(const bson::BSONObj& from, const std::string& name) const {
    const bool own = from.bytes().data() == params.bytes().data() && from.size() == params.size();
    return own ? get_param(name) : from.getFieldDotted(name);
}

void unity_req::read_given(HostValue& out, const bson::BSONObj& from, const uni_field& field, const std::string& key,
                           CharacterForm characters, std::optional<std::string>& skipped) const {
    if (field.type < UNI_INT || field.type > UNI_CHAR)
        throw std::logic_error("undef value type of unity field");

    out.clear();
    const bson::BSONElement element = find(from, field.name);
    try {
        if (!element.missing())
            return readValue(out, element, field, key, characters == CharacterForm::Code);
        if (logs_debug_)
            skipped = fieldNotFound(field.name);
    } catch (const std::string& failure) {
        skipped = failure;
    }
}

std::string unity_req::required_but_absent(const uni_field& field) {
    return formatText("value of required unity field [%s] not found", field.name);
}

void unity_req::get_val(HostValue& out, const bson::BSONObj& from, const uni_field& field,
                        const std::string& key) const {
    std::optional<std::string> skipped;
    read_given(out, from, field, key, field.name == ACCOUNT_TYPE_FIELD ? CharacterForm::Code : CharacterForm::Text,
               skipped);
    if (skipped)
        BROKER_LOG_IF(logs_debug_, Debug, "%s", *skipped);
    if (!out.empty())
        return;
    if (field.default_value.empty() && field.required)
        throw std::logic_error(required_but_absent(field));
    out.setDefault(field.default_value);
}

boost::any unity_req::get_val(const bson::BSONObj& from, const uni_field& field, const std::string& key) const {
    HostValue value;
    get_val(value, from, field, key);
    return value.toAny();
}

const HostValue& unity_req::read(HostValue& scratch, const uni_field& field, const std::string& key) const {
    const auto kept = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& one) { return one.field == &field; });
    if (kept != kept_.end())
        return kept->value;
    get_val(scratch, params, field, key);
    return scratch;
}

void unity_req::keep(const uni_field& field, HostValue&& value) const {
    const bool given = !value.empty() && value.held() != HostValue::Held::Default;
    if (given && !isPassword(field.name))
        kept_.push_back({&field, std::move(value)});
}

boost::any& unity_req::get_val_by_name(boost::any& out, const std::string& name, const std::string& key) const {
    return out = get_val(params, *func->get_req_field(name), key);
}

bson::BSONObj unity_record::to_bson() const {
    bson::BSONObjBuilder builder;
    append_fields(builder);
    return builder.obj();
}

void unity_record::append_fields(bson::BSONObjBuilder& builder) const {
    for (const auto& [name, value] : values)
        append_field(builder, name, value);
}

void unity_record::append_field(bson::BSONObjBuilder& builder, const std::string& name, const boost::any& value) const {
    if (const auto* character = boost::any_cast<char>(&value))
        append_char(builder, name, *character);
    else
        appendAny(builder, name, value);
}

void unity_record::append_char(bson::BSONObjBuilder& builder, const std::string& name, char value) const {
    builder.append(name, std::string_view(&value, 1));
}

void append_record_array(bson::BSONObjBuilder& builder, std::string_view name, const UnityRecords& records) {
    builder.appendArray(name, records.size(),
                        [&](auto& item, std::size_t index) { records[index]->append_fields(item); });
}

void append_unity_records(bson::BSONObjBuilder& builder, const UnityRecords& records) {
    builder.append("records_num", static_cast<int>(records.size()));
    append_record_array(builder, "records", records);
}

bson::BSONObj unity_resp::to_bson() const {
    bson::BSONObjBuilder builder;
    builder.append("success", error_no == 0);
    if (error_no == 0)
        append_unity_records(builder, records);
    else
        builder.append("error_no", error_no).append("error_info", error_info);
    return builder.obj();
}

UnityRecordPtr unity_resp::create_record() const {
    return boost::make_shared<unity_record>();
}

bson::BSONObj unity_msg::to_bson() const {
    bson::BSONObjBuilder builder;
    builder.append("success", true).append("error_no", 0).append("error_info", "");
    append_unity_records(builder, records);
    return builder.obj();
}

UnityRecordPtr unity_msg::create_record() const {
    return boost::make_shared<unity_record>();
}

} // namespace broker
