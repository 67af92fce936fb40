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

std::optional<boost::any> readCharacter(const bson::BSONElement& element, bool asCode, Unread& why) {
    if (asCode) {
        const auto code = findInt(element, why);
        return code ? std::optional<boost::any>(static_cast<char>(*code)) : std::nullopt;
    }
    const auto text = findString(element, why);
    if (!text)
        return std::nullopt;
    return text->empty() ? boost::any() : boost::any(text->front());
}

std::optional<boost::any> readText(const bson::BSONElement& element, const std::string& name, const std::string& key,
                                   Unread& why) {
    auto text = findString(element, why);
    if (text && isPassword(name))
        *text = utils::decryptPassword(key, *text);
    return held(std::move(text));
}

/// The value as the field's type; nothing, and the reason in `why`, when it cannot be read as one.
std::optional<boost::any> readValue(const bson::BSONElement& element, const uni_field& field, const std::string& key,
                                    bool codes, Unread& why) {
    switch (field.type) {
        case UNI_INT: return held(findInt(element, why));
        case UNI_INT64: return held(findInt64(element, why));
        case UNI_DOUBLE: return held(findDouble(element, why));
        case UNI_BOOL: return held(findBool(element, why));
        case UNI_CHAR: return readCharacter(element, codes, why);
        default: return readText(element, field.name, key, why);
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

boost::any unity_req::read_given(const bson::BSONObj& from, const uni_field& field, const std::string& key,
                                 CharacterForm characters, std::optional<std::string>& skipped,
                                 std::optional<Failure>& unreadable) const {
    if (field.type < UNI_INT || field.type > UNI_CHAR) {
        unreadable = Failure::of(std::logic_error("undef value type of unity field"));
        return {};
    }
    const bson::BSONElement element = find(from, field.name);
    if (element.missing()) {
        if (logs_debug_)
            skipped = fieldNotFound(field.name);
        return {};
    }
    Unread why{};
    if (std::optional<boost::any> value = readValue(element, field, key, characters == CharacterForm::Code, why))
        return std::move(*value);
    unreadable = unreadFailure(why, field.name);
    return {};
}

std::string unity_req::required_but_absent(const uni_field& field) {
    return formatText("value of required unity field [%s] not found", field.name);
}

boost::any unity_req::get_val(const bson::BSONObj& from, const uni_field& field, const std::string& key) const {
    std::optional<Failure> failure;
    boost::any value = get_val(from, field, key, failure);
    if (failure)
        failure->raise();
    return value;
}

boost::any unity_req::get_val(const bson::BSONObj& from, const uni_field& field, const std::string& key,
                              std::optional<Failure>& failure) const {
    std::optional<std::string> skipped;
    const boost::any value =
        read_given(from, field, key, field.name == ACCOUNT_TYPE_FIELD ? CharacterForm::Code : CharacterForm::Text,
                   skipped, failure);
    if (skipped)
        BROKER_LOG_IF(logs_debug_, Debug, "%s", *skipped);
    if (!value.empty() || failure)
        return value;
    if (field.default_value.empty() && field.required)
        failure = Failure::of(std::logic_error(required_but_absent(field)));
    return field.default_value;
}

boost::any& unity_req::get_val_by_name(boost::any& out, const std::string& name, const std::string& key) const {
    return out = get_val(params, *func->get_req_field(name), key);
}

boost::any unity_req::find_val_by_name(const std::string& name, const std::string& key,
                                       std::optional<Failure>& failure) const {
    if (const uni_field* field = func->find_req_field(name))
        return get_val(params, *field, key, failure);
    failure = Failure::of(std::runtime_error(func->req_field_not_found(name)));
    return {};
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
