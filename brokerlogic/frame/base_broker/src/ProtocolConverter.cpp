#include "ProtocolConverter.h"

#include <boost/make_shared.hpp>

#include "Common/BsonValue.h"
#include "Common/Constants.h"
#include "Common/CounterText.h"
#include "Common/Errors.h"
#include "Common/Log.h"
#include "Common/MachineInfo.h"
#include "Common/Numbers.h"

namespace broker {
namespace {

/// Inside a catch block: a failure to fill a request, as the host is to learn of it.
ErrorPair requestFailure(const std::string& func, const std::string& user) {
    return currentError(ERR_CONVERT_REQUEST, "convert request error, %s, func: %s, user: %s", func, user);
}

/// The name of the host's field that a request field's value came from, when it has one of another name.
std::string fromHost(const std::string& source, const std::string& field) {
    return source.empty() || source == field ? "" : " from [" + source + "]";
}

std::string answerFailure(const std::string& cause, const std::string& func, const std::string& user) {
    return formatText("failed to convert resp, %s, func: %s, user: %s", cause, func, user);
}

/// Makes a counter value a value of a unity type: through its text, unless that would change nothing.
void toUnityValue(FieldValue& value, uni_type type) {
    using Kind = FieldValue::Kind;
    if ((type == UNI_INT && value.is(Kind::Int)) || (type == UNI_DOUBLE && value.is(Kind::Double)) ||
        (type == UNI_CHAR && value.is(Kind::Char)))
        return;
    if (type == UNI_STRING && value.is(Kind::Text)) {
        value.asText() = fromCounterText(std::move(value.asText()));
        return;
    }
    // Volumes travel as decimals, and 2.9999999 lots are 3.
    if (type == UNI_INT && value.is(Kind::Double))
        value = tolerantInteger(value.asDouble()).value_or(0);
    std::string text = value.toText();
    if (type == UNI_STRING)
        value = fromCounterText(std::move(text));
    else
        stringToValue(value, type, text);
}

/// The records of a counter answer, each converted as the host's answer is written and let go of once converted.
class AnswerConversion final : public RecordSource {
public:
    AnswerConversion(const ProtocolConverter& converter, PacketPtr packet)
        : converter_(converter), packet_(std::move(packet)), count_(packet_->response->records.size()) {}

    std::size_t size() const override { return count_; }

    bool make_next(const UnityRecordPtr& record) override {
        if (next_ == count_)
            return false;
        const BaseReq& request = *packet_->request;
        Records& counterRecords = packet_->response->records;
        try {
            converter_.convert_record(record, *request.unityReq->func, request.platformFunc, counterRecords[next_],
                                      packet_);
        } catch (const std::string& failure) {
            throw answerFailure(failure, request.funcName, request.session->getUserName());
        }
        counterRecords[next_++].reset();
        if (next_ == count_)
            Records().swap(counterRecords);
        return true;
    }

private:
    const ProtocolConverter& converter_;
    const PacketPtr packet_;
    const std::size_t count_;
    std::size_t next_ = 0;
};

} // namespace

std::invalid_argument wrongRequestValue(const std::string& field, const std::string& source, std::string_view breach) {
    return std::invalid_argument(formatText("value of field [%s]%s %s", field, fromHost(source, field), breach));
}

void ProtocolConverter::init(int max_count) {
    swap_map_ = create_swap_map();
    uniform_protocol_ = create_uniform_protocol();
    protocol_ = create_protocol();
    protocol_->init_trace_info();
    func_matcher_ = create_func_matcher();
    error_converter_ = create_error_converter();
    init_trace_info(max_count);
    init_plans();
}

void ProtocolConverter::init_trace_info(int max_count) {
    trace_info_ = protocol_->get_trace_info();
    trace_info_.pageSize = std::min(max_count, trace_info_.pageSize);
}

void ProtocolConverter::init_plans() {
    plans_.clear();
    for (const FuncMatchUnit& row : func_matcher_->rows()) {
        const uni_func* func = uniform_protocol_->findFunc(row.unityFunc);
        const PlatformFuncPtr* pfunc = protocol_->find_func(row.platformFunc);
        if (!func || !pfunc)
            continue;
        ConversionPlan& plan = plans_.try_emplace(&row, row, *func, **pfunc, *swap_map_).first->second;
        plan.platformFunc = *pfunc;
        for (ConversionPlan::RequestStep& step : plan.request) {
            step.rule = req_rule_of(*step.field);
            step.adjustment = req_adjustment_of(*step.field);
            step.requestCount = step.field->name == trace_info_.requestNumField;
        }
        for (ConversionPlan::AnswerStep& step : plan.answer)
            step.filled = fills_unity_field(*func, *step.field);
    }
}

const PlatformFuncPtr& ProtocolConverter::platform_func_of(const FuncMatchUnit& row) const {
    const auto found = plans_.find(&row);
    return found != plans_.end() ? found->second.platformFunc : protocol_->get_func(row.platformFunc);
}

boost::shared_ptr<platform_protocol> ProtocolConverter::create_protocol() const {
    return boost::make_shared<platform_protocol>();
}

boost::shared_ptr<FuncMatcher> ProtocolConverter::create_func_matcher() const {
    return boost::make_shared<FuncMatcher>();
}

boost::shared_ptr<utils::SwapMap> ProtocolConverter::create_swap_map() const {
    return boost::make_shared<utils::SwapMap>();
}

boost::shared_ptr<error_converter> ProtocolConverter::create_error_converter() const {
    return boost::make_shared<error_converter>();
}

void ProtocolConverter::check_request(const unity_req& request, const std::string& user) const {
    try {
        check_unity_req(request);
    } catch (...) {
        throw requestFailure(request.func->name, user);
    }
}

void ProtocolConverter::check_unity_req(const unity_req&) const {}

void ProtocolConverter::convert_request(const PacketPtr& packet) const {
    const BaseReq& request = *packet->request;
    try {
        const ConversionPlan& plan = plans_.at(request.funcMatch);
        IReqContent& content = *request.content;
        const bool inOrder = plan.requestOrder && content.lay_out(plan.requestOrder);
        for (const auto& step : plan.request) {
            std::string value;
            get_platform_field_val(value, step, packet);
            if (inOrder)
                content.append_param(std::move(value));
            else
                content.add_param(step.field, value);
        }
    } catch (...) {
        throw requestFailure(request.funcName, request.session->getUserName());
    }
}

void ProtocolConverter::get_platform_field_val(std::string& value, const ConversionPlan::RequestStep& step,
                                               const PacketPtr& packet) const {
    const BaseReqPtr& request = packet->request;
    const bson::BSONObj& params = request->unityReq->params;
    const PlatformFieldPtr& field = step.field;

    // The sources of a field's value, in their order.
    // 1 match: the host's field that the row names, through its value map when the row says so. A field without a row
    // fails the request.
    const FieldMatchUnit& match = step.match ? *step.match : request->funcMatch->getReqFieldMatch(field->name);
    if (!match.from.empty())
        get_matched_value(value, *request, step);
    const bool matched = !value.empty();
    // 2 parameter: the host's parameter of the counter field's own name.
    if (value.empty() && request->unityReq->has_param(field->name))
        get_unity_value(value, params, step);

    if (value.empty()) {
        // 3 rule: the counter layer's, final but for step 6; then the last hook.
        fill_req_field(value, step, packet);
        if (value.empty())
            post_fill_req_field(value, field->name, params, request);
    } else {
        // A host's value of step 1 or 2: past the layer's check but for a request count, then a value of the field's
        // type code, and a request count no larger than a page.
        if (!step.requestCount && step.adjustment != ConversionPlan::NO_RULE)
            adjust_req_value(value, step, params, request);
        if (const char* breach = breachOf(value, step.kind))
            throw wrongRequestValue(field->name, matched ? match.from : field->name, breach);
        if (step.requestCount)
            limit_request_count(value, *request->platformFunc);
    }

    // 4 default: the field definition's.
    if (value.empty())
        value = step.defaultText;
    // 5 required: a required field that is still empty fails the request.
    if (value.empty() && field->required)
        throw std::logic_error(
            formatText("none value of field [%s]%s", field->name, fromHost(match.from, field->name)));
    // 6 format: a decimal field's value with three decimals.
    format_req_value(value, step);
}

void ProtocolConverter::get_matched_value(std::string& out, const BaseReq& request,
                                          const ConversionPlan::RequestStep& step) const {
    const FieldMatchUnit& match = *step.match;
    const unity_req& host = *request.unityReq;
    const uni_field* source = step.source ? step.source : host.func->find_req_field(match.from);
    std::optional<Failure> failure;
    HostValue scratch;
    const HostValue* value = &scratch;
    if (!source)
        failure = Failure::of(std::runtime_error(host.func->req_field_not_found(match.from)));
    else
        value = &host.read(scratch, *source, request.session->getUserName(), failure);
    // A value that is absent, null or empty leaves the field to its next source; one that the host gave, but that
    // cannot be read as its field's type or is a boolean, which reads as 1 or 0, would reach the counter as a value
    // that nobody sent.
    if (source && (failure ? host.is_given(source->name) : value->sentAsBoolean()))
        throw wrongRequestValue(match.to, match.from, failure ? notOfKind(step.kind) : IS_A_BOOLEAN);
    std::optional<std::string> passedOver = failure ? std::optional(failure->wording()) : std::nullopt;
    if (!passedOver && !match.swap) {
        if (const double* real = value->real())
            format_double(out, *real);
        else
            out = value->toText();
    } else if (!passedOver && !value->empty()) {
        passedOver = translate(out, match, step.valueMap, *value);
    }
    if (passedOver) {
        BROKER_LOG(Debug, "%s", *passedOver);
        return;
    }
    if (source->name == MACHINE_INFO_FIELD)
        lay_out_machine_info(out, source->name);
}

std::optional<std::string> ProtocolConverter::translate(std::string& out, const FieldMatchUnit& match,
                                                        const utils::SwapMap::Entry* map,
                                                        const HostValue& value) const {
    if (value.isEmptyText()) {
        out.clear();
        return std::nullopt;
    }
    if (!map)
        map = swap_map_->findMap(match.from, match.to);
    if (!map)
        return utils::SwapMap::mapNotFound(match.from, match.to);
    std::optional<std::string> translated = map->findString(value);
    if (!translated)
        return map->pairNotFound();
    out = std::move(*translated);
    return std::nullopt;
}

void ProtocolConverter::limit_request_count(std::string& value, const platform_func& func) const {
    if (trace_info_.canPage(func) && leadingInt(value) > trace_info_.pageSize)
        value = std::to_string(trace_info_.pageSize);
}

std::string& ProtocolConverter::get_unity_value(std::string& out, const bson::BSONObj& params,
                                                const ConversionPlan::RequestStep& step) const {
    const std::string& name = step.field->name;
    out.clear();
    const bson::BSONElement sent = params.getFieldDotted(name);
    if (sent.type() == bson::BSONType::Bool)
        throw wrongRequestValue(name, name, IS_A_BOOLEAN);
    if (!sent.missing())
        out = readString(sent, name);
    if (out.empty() || step.kind != ValueKind::Character)
        return out;
    const auto code = parseNumber<int>(out);
    if (!code)
        throw formatText("cast value of field [%s] error", name);
    // A code past a character's would wrap into another one.
    if (!isPrintableCode(*code))
        throw wrongRequestValue(name, name, "is not the code of a printable ASCII character");
    return out.assign(1, static_cast<char>(*code));
}

int ProtocolConverter::req_rule_of(const platform_field&) const {
    return ConversionPlan::NO_RULE;
}

int ProtocolConverter::req_adjustment_of(const platform_field&) const {
    return ConversionPlan::NO_RULE;
}

void ProtocolConverter::adjust_req_value(std::string&, const ConversionPlan::RequestStep&, const bson::BSONObj&,
                                         const BaseReqPtr&) const {}

void ProtocolConverter::fill_req_field(std::string&, const ConversionPlan::RequestStep&, const PacketPtr&) const {}

void ProtocolConverter::post_fill_req_field(std::string&, const std::string&, const bson::BSONObj&,
                                            const BaseReqPtr&) const {}

void ProtocolConverter::format_req_value(std::string& value, const ConversionPlan::RequestStep& step) const {
    if (!value.empty() && step.decimal)
        value = withThreeDecimals(value);
}

void ProtocolConverter::format_double(std::string& out, double value) const {
    out = withThreeDecimals(value);
}

std::optional<std::string> ProtocolConverter::changeMachineInfo(std::string& value, const std::string& format) const {
    BROKER_LOG(Info, "unchange machineInfo masge:%s", value);
    if (!contains(format, '%'))
        return std::nullopt;
    std::string why;
    std::optional<std::string> laidOut = layOutMachineInfo(value, format, why);
    if (!laidOut)
        return why;
    value = std::move(*laidOut);
    BROKER_LOG(Info, "changed machineInfo masge:%s", value);
    return std::nullopt;
}

void ProtocolConverter::lay_out_machine_info(std::string& value, std::string_view field) const {
    if (const auto why = changeMachineInfo(value, machine_info_format_))
        throw std::invalid_argument(
            formatText("value of unity field [%s] cannot be laid out as [%s]: %s", field, machine_info_format_, *why));
}

void ProtocolConverter::convert_response(const UnityRespPtr& answer, const PacketPtr& packet) const {
    const BaseReq& request = *packet->request;
    const BaseResp& response = *packet->response;
    if (response.errorCode == 0) {
        if (!response.records.empty())
            answer->sources.push_back(boost::make_shared<AnswerConversion>(*this, packet));
        return;
    }
    try {
        answer->error_no = error_converter_->convert(response.errorCode, response.errorText);
        answer->error_info = response.errorText;
    } catch (const std::string& failure) {
        throw answerFailure(failure, request.funcName, request.session->getUserName());
    }
}

void ProtocolConverter::convert_msg(const UnityMsgPtr& message, const BaseMsgPtr& counter_message) const {
    const PlatformFuncPtr& pfunc = protocol_->get_func(counter_message->funcNo);
    const PacketPtr packet = counter_message;
    std::exception_ptr lastFailure;
    for (const RecordPtr& record : counter_message->records) {
        try {
            UnityRecordPtr target = message->create_record();
            convert_record(target, *message->func, pfunc, record, packet);
            message->records.push_back(std::move(target));
        } catch (const std::string& failure) {
            lastFailure = std::make_exception_ptr(
                answerFailure(failure, std::to_string(counter_message->funcNo), counter_message->account));
        } catch (...) {
            lastFailure = std::current_exception();
        }
    }
    if (lastFailure)
        std::rethrow_exception(lastFailure);
}

void ProtocolConverter::convert_record(const UnityRecordPtr& target, const uni_func& func, const PlatformFuncPtr& pfunc,
                                       const RecordPtr& record, const PacketPtr& packet) const {
    const FuncMatchUnit* row = func_matcher_->getFuncMatch(func.name, pfunc->func_no);
    const ConversionPlan& plan = plans_.at(row);
    const bool debug = isLogEnabled(LogLevel::Debug);

    // The thread's own, as no record of a long answer should cost a block for it.
    thread_local std::vector<const ConversionPlan::AnswerStep*> unmatched;
    unmatched.clear();
    // The sources of an answer field's value, in their order. Every field gets a value, matched or not.
    FieldValues& values = target->values;
    values.lay_out(plan.answerLayout);
    // 1 match: the counter field that the row names, through its value map when the row says so; first for every
    // field, so that the rules of step 2 find the matched values in `target`.
    for (const auto& step : plan.answer) {
        // Straight to the hooks, unless its DEBUG line is to be written.
        if (step.sourceless && !debug) {
            unmatched.push_back(&step);
            continue;
        }
        FieldValue value;
        get_unity_field_val(value, *row, *pfunc, step, *record, debug);
        if (value.empty()) {
            unmatched.push_back(&step);
        } else {
            adjust_unity_value(value, func, *step.field);
            values.set(step.slot, value);
        }
    }

    for (const auto* step : unmatched) {
        const uni_field& field = *step->field;
        FieldValue value;
        // 2 rule: the counter layer's, between two hooks that no layer here fills. A rule that fails gives nothing.
        try {
            if (step->filled) {
                pre_fill_unity_field(value, func, pfunc, field, record, target);
                if (value.empty())
                    fill_unity_field(value, func, pfunc, field, record, target, packet);
                if (value.empty())
                    post_fill_unity_field(value, func, pfunc, field, record, target);
            }
        } catch (...) {
            BROKER_LOG(Error, "failed to translate the value of field [%s|%s], error: %s", func.name, field.name,
                       currentReason());
        }
        // 3 default: the unity field's, else the empty value of its type.
        if (!value.empty())
            values.set(step->slot, value);
        else if (step->sharesDefault)
            values.share(step->slot);
        else
            values.set(step->slot, getUnityFieldDefault(value, field));
    }
}

void ProtocolConverter::get_unity_field_val(FieldValue& out, const FuncMatchUnit& row, const platform_func& pfunc,
                                            const ConversionPlan::AnswerStep& step, const IRecord& record,
                                            bool debug) const {
    try {
        const FieldMatchUnit& match = step.match ? *step.match : row.getRespFieldMatch(step.field->name);
        if (match.from.empty()) {
            BROKER_LOG_IF(debug, Debug, "[? -> %s] no matched platform field", match.to);
            return;
        }
        const PlatformFieldPtr& source = step.source ? step.source : pfunc.get_resp_field(match.from);
        FieldValue value;
        if (!record.get_present_value(step.swap ? value : out, source)) {
            BROKER_LOG_IF(debug, Debug, "%s", fieldNotFound(source->name));
            return;
        }
        if (!step.swap)
            toUnityValue(out, step.type);
        else if (!step.valueMap)
            out = swap_map_->swap(match.from, match.to, value.toAny());
        else if (!step.valueMap->translate(value, out))
            BROKER_LOG_IF(debug, Debug, "%s", step.valueMap->pairNotFound());
    } catch (const std::string& failure) {
        BROKER_LOG_IF(debug, Debug, "%s", failure);
    }
}

void ProtocolConverter::adjust_unity_value(FieldValue&, const uni_func&, const uni_field&) const {}

void ProtocolConverter::pre_fill_unity_field(FieldValue&, const uni_func&, const PlatformFuncPtr&, const uni_field&,
                                             const RecordPtr&, const UnityRecordPtr&) const {}

bool ProtocolConverter::fills_unity_field(const uni_func&, const uni_field&) const {
    return true;
}

void ProtocolConverter::fill_unity_field(FieldValue&, const uni_func&, const PlatformFuncPtr&, const uni_field&,
                                         const RecordPtr&, const UnityRecordPtr&, const PacketPtr&) const {}

} // namespace broker
