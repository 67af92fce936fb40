/*
 * Carries values between the converter's text and the agent's BSON. On the way out, a request's
 * content encodes its parameters and normalises the integer ones. On the way in, a record finds
 * its element through the thread's field index and converts it by the field's type code, throwing
 * when it cannot be read. Each record takes an id from one process-wide counter, which tells
 * whether the thread's index is its own.
 */
#include "UfxPacket.h"

#include <atomic>
#include <boost/make_shared.hpp>
#include <optional>

#include "Common/BsonValue.h"
#include "Common/Numbers.h"
#include "UfxProtocol.h"

namespace broker::ufx {
namespace {

// Incremented before use, so the first record gets 1 and 0 stays free to mean that a thread has
// indexed nothing yet.
std::atomic<std::uint64_t> lastRecordId{0};

// Text that parses as an integer keeps all its digits; other text is read as a double and rounded
// half away from zero, so "2.5" becomes "3".
std::string roundedInteger(const platform_field& field, const std::string& value) {
    // Through a double, a long order number would turn into its neighbour.
    if (const auto exact = parseNumber<std::int64_t>(value))
        return std::to_string(*exact);
    const double rounded = roundHalfAway(leadingDouble(value), 0);
    // Must come before the cast, as casting a double beyond the range of int64 is undefined
    // behaviour.
    if (!fitsInt64(rounded))
        throw std::range_error(formatText("value of field [%s] is out of range", field.name));
    return std::to_string(static_cast<std::int64_t>(rounded));
}

/// A reading as a value of its own type.
template <class Value>
std::optional<FieldValue> typed(std::optional<Value> value) {
    return value ? std::optional<FieldValue>(std::move(*value)) : std::nullopt;
}

std::optional<FieldValue> typedValue(const bson::BSONElement& element, const platform_field& field, Unread& why) {
    // The order of the tests matters: "C1" also counts as a text code and a decimal such as
    // "N16.2" also counts as a number code, so the narrower type is tested first in both cases.
    if (field.type == CHARACTER_TYPE_CODE) {
        const auto text = findString(element, why);
        // An empty text gives '\0', as it does in readTyped's direct path.
        return text ? std::optional<FieldValue>(char{text->c_str()[0]}) : std::nullopt;
    }
    if (isTextCode(field.type))
        return typed(findString(element, why));
    if (!isNumberCode(field.type))
        throw std::invalid_argument(formatText("undefined type [%s] of vorn field [%s]", field.type, field.name));
    if (isDecimalCode(field.type))
        return typed(findDouble(element, why));
    return typed(findInt(element, why));
}

/// As typedValue, into `out`. A counter's text for a text field, the common case, is copied once, from where it lies.
bool readTyped(FieldValue& out, const bson::BSONElement& element, const platform_field& field, Unread& why) {
    if (element.type() == bson::BSONType::String && isTextCode(field.type)) {
        const std::string_view text = element.asString();
        if (field.type != CHARACTER_TYPE_CODE)
            out.setText(text);
        else
            out = text.empty() ? '\0' : text.front();
        return true;
    }
    std::optional<FieldValue> value = typedValue(element, field, why);
    if (value)
        out = std::move(*value);
    return value.has_value();
}

void readInto(FieldValue& out, const bson::BSONElement& element, const platform_field& field) {
    Unread why{};
    if (readTyped(out, element, field, why))
        return;
    const char* wanted = isDecimalCode(field.type) ? WANTED_NUMBER : WANTED_WHOLE_NUMBER;
    if (why == Unread::NoConversion)
        throw formatText("get value of vorn field [%s] failed, it is not %s", field.name, wanted);
    else
        unreadFailure(why, field.name, wanted).raise();
}

} // namespace

void UfxReqContent::encode(bson::BSONObjBuilder& builder) const {
    std::vector<FieldPlace> scratch;
    const std::vector<FieldPlace>& byName = places(scratch);
    builder.appendArray("param", byName.size(), [&](auto& element, std::size_t index) {
        const std::uint32_t position = byName[index].position;
        const auto& [field, value] = params_[position];
        // A decimal's code holds an 'N' too, so the second test keeps its text from being rounded
        // to a whole number.
        if (isNumberCode(field->type) && !isDecimalCode(field->type))
            encode_param(element, position, roundedInteger(*field, value));
        else
            encode_param(element, position, value);
    });
}

UfxReq::UfxReq(std::int64_t seq, net::NetConnectionPtr connection, SessionPtr session, std::string funcName)
    : BaseReq(boost::make_shared<UfxReqContent>(), seq, std::move(connection), std::move(session),
              std::move(funcName)) {}

// The reference stays valid as long as the request, which holds its own share of the data even if
// the session moves on.
const UfxSession::LoginData& UfxReq::loginData() const {
    if (!loginData_)
        loginData_ = static_cast<const UfxSession&>(*session).loginData();
    return *loginData_;
}

UfxRecord::UfxRecord(bson::BSONObj document) : BsonRecord(std::move(document)), id_(++lastRecordId) {}

// The result holds only until this thread reads another record: taking turns between two records
// rebuilds the index at each switch.
FieldIndex& UfxRecord::index() const {
    thread_local std::uint64_t indexed = 0;
    thread_local FieldIndex index;
    if (indexed != id_) {
        index.read(document_);
        indexed = id_;
    }
    return index;
}

void UfxRecord::get_value(FieldValue& out, const PlatformFieldPtr& field) const {
    readInto(out, index().getField(field->name), *field);
}

// Returns false with `out` untouched when the field is absent; one that is present but unreadable
// throws.
bool UfxRecord::get_present_value(FieldValue& out, const PlatformFieldPtr& field) const {
    const bson::BSONElement element = index().getField(field->name);
    if (element.missing())
        return false;
    readInto(out, element, *field);
    return true;
}

RecordPtr UfxMsg::create_record(int /*funcNo*/, const bson::BSONElement& element) const {
    return boost::make_shared<UfxRecord>(element.asObject());
}

FieldValue answerValue(const IRecord& record, const platform_func& func, const std::string& name) {
    FieldValue value;
    record.get_value(value, func.get_resp_field(name));
    return value;
}

} // namespace broker::ufx
