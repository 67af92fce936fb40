#pragma once

#include <stdexcept>
#include <unordered_map>

#include "BasePacket.h"
#include "Protocol/ConversionPlan.h"
#include "Protocol/FuncMatcher.h"
#include "Protocol/UniformProtocol.h"
#include "Protocol/error_converter.h"
#include "Protocol/platform_protocol.h"

namespace broker {

/// What is wrong with true or false for a field of another type, which reads as 1 or 0.
inline constexpr char IS_A_BOOLEAN[] = "is a boolean";

/// The refusal of a host's value that would not reach the counter as it was meant. It names the counter's field and,
/// when it has another name, the host's `source` that gave the value; `breach` says what is wrong.
std::invalid_argument wrongRequestValue(const std::string& field, const std::string& source, std::string_view breach);

/// Translates between the unity protocol and a counter's, by the tables and field rules that a counter layer
/// supplies through the factories and hooks. Owned by the broker. After `init` it does not change, and any thread
/// may call it.
class ProtocolConverter {
public:
    virtual ~ProtocolConverter() = default;

    void set_machine_info_format(std::string format) { machine_info_format_ = std::move(format); }
    /// `max_count` bounds the page size.
    void init(int max_count);

    const UniformProtocol& get_uniform_protocol() const { return *uniform_protocol_; }
    const platform_protocol& get_protocol() const { return *protocol_; }
    const FuncMatcher& get_func_matcher() const { return *func_matcher_; }
    const error_converter& get_error_converter() const { return *error_converter_; }
    const TraceInfo& get_trace_info() const { return trace_info_; }
    /// The counter function of a function-match row. Throws as the protocol's lookup does when there is none.
    const PlatformFuncPtr& platform_func_of(const FuncMatchUnit& row) const;

    /// Refuses, before any counter call is made of it, a host request that the counter could not take as it is
    /// meant. Throws the error pair ERR_CONVERT_REQUEST.
    void check_request(const unity_req& request, const std::string& user) const;
    /// Fills the content of the packet's request. Throws the error pair ERR_CONVERT_REQUEST.
    void convert_request(const PacketPtr& packet) const;
    /// The counter's error, or the counter's records, which are converted as the answer is written: then the answer's
    /// to_bson throws what fails a record's conversion, a std::string in the form "failed to convert resp, ...". Only
    /// the thread that writes the answer may touch the packet's records until then.
    void convert_response(const UnityRespPtr& answer, const PacketPtr& packet) const;
    /// A record that cannot be converted does not cost the others: its failure is thrown after they are done.
    void convert_msg(const UnityMsgPtr& message, const BaseMsgPtr& counter_message) const;
    void convert_record(const UnityRecordPtr& target, const uni_func& func, const PlatformFuncPtr& pfunc,
                        const RecordPtr& record, const PacketPtr& packet) const;

protected:
    virtual boost::shared_ptr<UniformProtocol> create_uniform_protocol() const = 0;
    virtual boost::shared_ptr<platform_protocol> create_protocol() const;
    virtual boost::shared_ptr<FuncMatcher> create_func_matcher() const;
    virtual boost::shared_ptr<utils::SwapMap> create_swap_map() const;
    virtual boost::shared_ptr<error_converter> create_error_converter() const;

    /// Throws a std::string or a std::exception that names what is wrong.
    virtual void check_unity_req(const unity_req& request) const;
    /// Step 2 (parameter) of a request field's value: the host's parameter under the counter field's own name, for a
    /// field that its match gave no value. Asked only when the parameters have a field of that name. Throws for a
    /// boolean, a value that cannot be read as a text, and, for a one-character field, a text that is no code of a
    /// printable ASCII character. No layer here overrides it.
    virtual std::string& get_unity_value(std::string& out, const bson::BSONObj& params,
                                         const ConversionPlan::RequestStep& step) const;
    /// Which of the counter layer's rules `fill_req_field` is to apply to the field, found once at start-up; NO_RULE
    /// for none.
    virtual int req_rule_of(const platform_field& field) const;
    /// Which of the counter layer's checks `adjust_req_value` is to apply to the field, found once at start-up; NO_RULE
    /// for none.
    virtual int req_adjustment_of(const platform_field& field) const;
    /// Sees each value that came from the host, but for the request count, of a field that has a check.
    virtual void adjust_req_value(std::string& value, const ConversionPlan::RequestStep& step,
                                  const bson::BSONObj& params, const BaseReqPtr& request) const;
    /// Step 3 (rule): for a field that the host gave no value. What it gives is final but for the format.
    virtual void fill_req_field(std::string& value, const ConversionPlan::RequestStep& step,
                                const PacketPtr& packet) const;
    /// The last source before the field's default. No layer here overrides it.
    virtual void post_fill_req_field(std::string& value, const std::string& name, const bson::BSONObj& params,
                                     const BaseReqPtr& request) const;
    /// Step 6 (format): a decimal field's value with three decimals. No layer here overrides this one or the next two.
    virtual void format_req_value(std::string& value, const ConversionPlan::RequestStep& step) const;
    /// A number that the host gave through a match, as the counter is to get it.
    virtual void format_double(std::string& out, double value) const;
    /// Rewrites a trader's machine information in the layout of `format`. When the text cannot take that layout, it is
    /// left as it came, and what is wrong is returned.
    virtual std::optional<std::string> changeMachineInfo(std::string& value, const std::string& format) const;
    /// The same in the configured layout. Throws std::invalid_argument naming the host's field when the text cannot
    /// take it, as the counter would read a text in another layout otherwise.
    void lay_out_machine_info(std::string& value, std::string_view field) const;

    /// Sees each value that came through a match. No layer here overrides it.
    virtual void adjust_unity_value(FieldValue& value, const uni_func& func, const uni_field& field) const;
    /// Step 2 (rule) of an answer field's value: tried in this order for a field that its match gave no value, once
    /// all matched values are in `target`. A text taken from `record` has to go through fromCounterText. No layer here
    /// overrides the first, and the futures layer's third gives nothing.
    virtual void pre_fill_unity_field(FieldValue& value, const uni_func& func, const PlatformFuncPtr& pfunc,
                                      const uni_field& field, const RecordPtr& record,
                                      const UnityRecordPtr& target) const;
    virtual void fill_unity_field(FieldValue& value, const uni_func& func, const PlatformFuncPtr& pfunc,
                                  const uni_field& field, const RecordPtr& record, const UnityRecordPtr& target,
                                  const PacketPtr& packet) const;
    virtual void post_fill_unity_field(FieldValue& value, const uni_func& func, const PlatformFuncPtr& pfunc,
                                       const uni_field& field, const RecordPtr& record,
                                       const UnityRecordPtr& target) const = 0;
    /// Whether the three above may give that field a value; asked once a field when the plans are made. A layer that
    /// knows its hooks leave a field alone says so, and the records of a long answer skip them for it.
    virtual bool fills_unity_field(const uni_func& func, const uni_field& field) const;

    const utils::SwapMap& get_swap_map() const { return *swap_map_; }

private:
    void init_trace_info(int max_count);
    void init_plans();

    /// A request field's value, from the first of its sources that gives one.
    void get_platform_field_val(std::string& value, const ConversionPlan::RequestStep& step,
                                const PacketPtr& packet) const;
    /// Step 1 (match). Throws for a value that the host gave but that cannot be read as its field's type, or that is
    /// a boolean.
    void get_matched_value(std::string& out, const BaseReq& request, const ConversionPlan::RequestStep& step) const;
    /// Why the value has no translation, if it has none. `map` may be null.
    std::optional<std::string> translate(std::string& out, const FieldMatchUnit& match,
                                         const utils::SwapMap::Entry* map, const HostValue& value) const;
    void limit_request_count(std::string& value, const platform_func& func) const;

    /// Step 1 (match) of an answer field's value. `debug` tells whether DEBUG lines are written.
    void get_unity_field_val(FieldValue& out, const FuncMatchUnit& row, const platform_func& pfunc,
                             const ConversionPlan::AnswerStep& step, const IRecord& record, bool debug) const;

    boost::shared_ptr<UniformProtocol> uniform_protocol_;
    boost::shared_ptr<platform_protocol> protocol_;
    boost::shared_ptr<FuncMatcher> func_matcher_;
    std::string machine_info_format_;
    boost::shared_ptr<utils::SwapMap> swap_map_;
    boost::shared_ptr<error_converter> error_converter_;
    TraceInfo trace_info_;
    std::unordered_map<const FuncMatchUnit*, ConversionPlan> plans_;
};

} // namespace broker
