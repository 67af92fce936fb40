#include "UnityPacket.h"

#include <algorithm>
#include <array>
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

/// Each sets `out` to what it read; false, and the reason in `why`, when it cannot read the value as its type.
bool readCharacter(HostValue& out, const bson::BSONElement& element, bool asCode, Unread& why) {
    if (asCode) {
        const auto code = findInt(element, why);
        if (code)
            out.setChar(static_cast<char>(*code));
        return code.has_value();
    }
    const auto text = findString(element, why);
    if (text && !text->empty())
        out.setChar(text->front());
    return text.has_value();
}

bool readText(HostValue& out, const bson::BSONElement& element, const std::string& name, const std::string& key,
              Unread& why) {
    auto text = findString(element, why);
    if (text)
        out.setText(isPassword(name) ? utils::decryptPassword(key, *text) : std::move(*text));
    return text.has_value();
}

bool readNumber(HostValue& out, const bson::BSONElement& element, uni_type type, Unread& why) {
    if (type == UNI_INT) {
        const auto number = findInt(element, why);
        if (number)
            out.setInt(*number);
        return number.has_value();
    }
    if (type == UNI_INT64) {
        const auto number = findInt64(element, why);
        if (number)
            out.setInt64(*number);
        return number.has_value();
    }
    if (type == UNI_DOUBLE) {
        const auto number = findDouble(element, why);
        if (number)
            out.setDouble(*number);
        return number.has_value();
    }
    const auto flag = findBool(element, why);
    if (flag)
        out.setBool(*flag);
    return flag.has_value();
}

bool readValue(HostValue& out, const bson::BSONElement& element, const uni_field& field, const std::string& key,
               bool codes, Unread& why) {
    switch (field.type) {
        case UNI_INT:
        case UNI_INT64:
        case UNI_DOUBLE:
        case UNI_BOOL: return readNumber(out, element, field.type, why);
        case UNI_CHAR: return readCharacter(out, element, codes, why);
        default: return readText(out, element, field.name, key, why);
    }
}

/// What a value of the type has to be, for the text of a failure to read it.
const char* wantedOf(uni_type type, bool codes) {
    switch (type) {
        case UNI_INT:
        case UNI_INT64: return WANTED_WHOLE_NUMBER;
        case UNI_DOUBLE: return WANTED_NUMBER;
        case UNI_BOOL: return WANTED_FLAG;
        case UNI_CHAR: return codes ? WANTED_WHOLE_NUMBER : WANTED_TEXT;
        default: return WANTED_TEXT;
    }
}

/// One of 64 bits, by the name's length and first character.
std::uint64_t nameBit(std::string_view name) {
    constexpr std::size_t BITS = 64;
    // Odd, so that names that differ only in length, by up to 63, take different bits.
    constexpr std::size_t LENGTH_WEIGHT = 31;
    const std::size_t first = name.empty() ? 0 : static_cast<unsigned char>(name.front());
    return std::uint64_t{1} << ((name.size() * LENGTH_WEIGHT + first) % BITS);
}

std::uint64_t nameBitsOf(const std::vector<bson::BSONElement>& fields) {
    std::uint64_t bits = 0;
    for (const bson::BSONElement& field : fields)
        bits |= nameBit(field.name());
    return bits;
}

/// Makes the records of an answer's sources, in turn, a few at a time into records of the answer's form: few enough
/// that their values are still in the cache when they are written, enough that the code of making them and of writing
/// them each stays in the cache over a few records.
class SourceReading {
public:
    SourceReading(const RecordSources& sources, const unity_resp& answer) : sources_(sources), answer_(answer) {
        for (const RecordSourcePtr& source : sources)
            left_ += source->size();
    }

    /// The next record. Only as many as the sources have.
    const unity_record& next() {
        if (taken_ == made_)
            makeBatch();
        return *batch_.at(taken_++);
    }

    /// Makes the records that are left, once the answer could not be written, unless one could not be made.
    void finish() {
        if (!failed_)
            while (left_ > 0)
                make(0);
    }

private:
    static constexpr std::size_t BATCH = 64;

    void makeBatch() {
        taken_ = made_ = 0;
        failed_ = true;
        for (; made_ < BATCH && left_ > 0; ++made_)
            make(made_);
        failed_ = false;
    }

    // The records of a short answer are as few as its own.
    void make(std::size_t place) {
        UnityRecordPtr& record = batch_[place];
        if (!record)
            record = answer_.create_record();
        record->values.clear();
        while (!sources_.at(source_)->make_next(record))
            ++source_;
        --left_;
    }

    const RecordSources& sources_;
    const unity_resp& answer_;
    std::array<UnityRecordPtr, BATCH> batch_;
    std::size_t left_ = 0; ///< of the records of the sources, those not made yet
    std::size_t made_ = 0;
    std::size_t taken_ = 0;
    std::size_t source_ = 0;
    bool failed_ = false;
};

} // namespace

unity_req::unity_req(const uni_func* func, bson::BSONObj params)
    : params(std::move(params)),
      func(func),
      fields_(this->params.elements()),
      nameBits_(nameBitsOf(fields_)),
      nested_(
          std::any_of(fields_.begin(), fields_.end(), [](const bson::BSONElement& one) { return one.isDocument(); })),
      logs_debug_(isLogEnabled(LogLevel::Debug)) {}

const bson::BSONElement* unity_req::field(const std::string& name) const {
    if ((nameBits_ & nameBit(name)) == 0)
        return nullptr;
    const auto found = std::find_if(fields_.begin(), fields_.end(),
                                    [&](const bson::BSONElement& field) { return field.name() == name; });
    return found == fields_.end() ? nullptr : &*found;
}

bson::BSONElement unity_req::get_param(const std::string& name) const {
    if (const bson::BSONElement* found = field(name))
        return *found;
    return nested_ && contains(name, '.') ? params.getFieldDotted(name) : bson::BSONElement();
}

bool unity_req::has_param(const std::string& name) const {
    return field(name) || (nested_ && contains(name, '.') && !params.getFieldDotted(name).missing());
}

bson::BSONElement unity_req::find(const bson::BSONObj& from, const std::string& name) const {
    const bool own = from.bytes().data() == params.bytes().data() && from.size() == params.size();
    return own ? get_param(name) : from.getFieldDotted(name);
}

void unity_req::read_given(HostValue& out, const bson::BSONElement& element, const uni_field& field,
                           const std::string& key, CharacterForm characters, std::optional<std::string>& skipped,
                           std::optional<Failure>& unreadable) const {
    out.clear();
    if (field.type < UNI_INT || field.type > UNI_CHAR) {
        unreadable = Failure::of(std::logic_error("undef value type of unity field"));
        return;
    }
    if (element.missing()) {
        if (logs_debug_)
            skipped = fieldNotFound(field.name);
        return;
    }
    Unread why{};
    if (!readValue(out, element, field, key, characters == CharacterForm::Code, why))
        unreadable = unreadFailure(why, field.name, wantedOf(field.type, characters == CharacterForm::Code));
    else if (element.type() == bson::BSONType::Bool && field.type != UNI_BOOL)
        out.markSentAsBoolean();
}

bool unity_req::is_given(const std::string& name) const {
    const bson::BSONElement sent = get_param(name);
    return !sent.missing() && sent.type() != bson::BSONType::Null &&
           !(sent.type() == bson::BSONType::String && sent.asString().empty());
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
    HostValue value;
    get_val(value, from, field, key, failure);
    return value.toAny();
}

void unity_req::get_val(HostValue& out, const bson::BSONObj& from, const uni_field& field, const std::string& key,
                        std::optional<Failure>& failure) const {
    get_val(out, find(from, field.name), field, key, failure);
}

void unity_req::get_val(HostValue& out, const bson::BSONElement& given, const uni_field& field, const std::string& key,
                        std::optional<Failure>& failure) const {
    std::optional<std::string> skipped;
    read_given(out, given, field, key, field.name == ACCOUNT_TYPE_FIELD ? CharacterForm::Code : CharacterForm::Text,
               skipped, failure);
    if (skipped)
        BROKER_LOG_IF(logs_debug_, Debug, "%s", *skipped);
    if (!out.empty() || failure)
        return;
    if (field.default_value.empty() && field.required)
        failure = Failure::of(std::logic_error(required_but_absent(field)));
    out.setDefault(field.default_value);
}

const HostValue* unity_req::kept(const uni_field& field) const {
    const auto found = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& one) { return one.field == &field; });
    return found != kept_.end() ? &found->value : nullptr;
}

const HostValue& unity_req::read(HostValue& scratch, const uni_field& field, const std::string& key,
                                 std::optional<Failure>& failure) const {
    if (const HostValue* value = kept(field))
        return *value;
    get_val(scratch, get_param(field.name), field, key, failure);
    return scratch;
}

const HostValue& unity_req::read(HostValue& scratch, const uni_field& field, const std::string& key) const {
    std::optional<Failure> failure;
    const HostValue& value = read(scratch, field, key, failure);
    if (failure)
        failure->raise();
    return value;
}

const HostValue& unity_req::read(HostValue& scratch, const uni_field& field, const bson::BSONElement& given,
                                 const std::string& key, std::optional<Failure>& failure) const {
    if (const HostValue* value = kept(field))
        return *value;
    get_val(scratch, given, field, key, failure);
    return scratch;
}

void unity_req::keep(const uni_field& field, HostValue&& value) const {
    const bool given = !value.empty() && value.held() != HostValue::Held::Default;
    if (given && !isPassword(field.name))
        kept_.emplace_back(&field, std::move(value));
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

void unity_record::append_field(bson::BSONObjBuilder& builder, const std::string& name,
                                const FieldValues::View& value) const {
    switch (value.kind) {
        case FieldValue::Kind::Int: builder.append(name, static_cast<int>(value.integer)); break;
        case FieldValue::Kind::Int64: builder.append(name, value.integer); break;
        case FieldValue::Kind::Double: builder.append(name, value.real); break;
        case FieldValue::Kind::Char: append_char(builder, name, static_cast<char>(value.integer)); break;
        case FieldValue::Kind::Bool: builder.append(name, value.integer != 0); break;
        case FieldValue::Kind::Text: builder.append(name, value.text); break;
        case FieldValue::Kind::Other: appendAny(builder, name, *value.other); break;
        case FieldValue::Kind::None: appendAny(builder, name, boost::any()); break;
    }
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
    if (error_no == 0) {
        builder.append("records_num", static_cast<int>(record_count()));
        append_all_records(builder, "records");
    } else {
        builder.append("error_no", error_no).append("error_info", error_info);
    }
    return builder.obj();
}

std::size_t unity_resp::record_count() const {
    std::size_t count = records.size();
    for (const RecordSourcePtr& source : sources)
        count += source->size();
    return count;
}

void unity_resp::append_all_records(bson::BSONObjBuilder& builder, std::string_view name) const {
    SourceReading later(sources, *this);
    try {
        builder.appendArray(name, record_count(), [&](auto& item, std::size_t index) {
            (index < records.size() ? *records[index] : later.next()).append_fields(item);
        });
    } catch (...) {
        later.finish();
        throw;
    }
}

bson::BSONObj unity_resp::first_record() const {
    SourceReading later(sources, *this);
    bson::BSONObj first;
    try {
        first = records.empty() ? later.next().to_bson() : records.front()->to_bson();
    } catch (...) {
        later.finish();
        throw;
    }
    later.finish();
    return first;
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
