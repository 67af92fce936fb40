#pragma once

#include <mutex>

#include "Futures/FuturesProtocolConverter.h"
#include "Futures/UnityFunctions.h"

namespace broker::ufx {

struct AnswerSource;
/// Gives the value of an answer field that no table row gives.
using AnswerRule = FieldValue (*)(const AnswerSource& source);

/// The UFX tables, and the rules for the fields that no table row gives a value. Owned by the broker. After `init` it
/// does not change, and any thread may call it: requests are converted on the host's threads and on the broker's
/// service, answers and pushes on the broker's service.
class UfxProtocolConverter : public futures::FuturesProtocolConverter {
public:
    /// Gives the value of a decimal type three decimals; the empty text counts as 0.
    /// Kept for the counter's value formats; this module has no caller.
    virtual void format_decimal_value(std::string& value, const std::string& type) const;

    /// What the rule of a field of that counter function reads of the request: host fields, and whether it takes what
    /// the session kept of the login's answer. Nothing for a field without a rule.
    struct RuleReads {
        std::vector<std::string> hostFields;
        bool loginAnswer = false;
    };
    static RuleReads rule_reads(const std::string& field, int funcNo);
    /// What the layer makes of a host's value that the match row of a field of that function gives it, in words; null
    /// when it takes the value as it is.
    static const char* adjustment_of(std::string_view func, const FieldMatchUnit& match);
    /// Whether an order or a cancel without that host field is refused before conversion.
    static bool refuses_without(std::string_view func, const std::string& field);

protected:
    boost::shared_ptr<platform_protocol> create_protocol() const override;
    boost::shared_ptr<FuncMatcher> create_func_matcher() const override;
    boost::shared_ptr<utils::SwapMap> create_swap_map() const override;
    boost::shared_ptr<error_converter> create_error_converter() const override;

    /// Refuses an order or a cancel that lacks a field it cannot go without, or whose value would mean something
    /// else at the counter.
    void check_unity_req(const unity_req& request) const override;
    int req_rule_of(const platform_field& field) const override;
    void fill_req_field(std::string& value, const ConversionPlan::RequestStep& step,
                        const PacketPtr& packet) const override;
    int req_adjustment_of(const platform_field& field) const override;
    /// Also refuses a number that would mean something else by the time it reached the counter.
    void adjust_req_value(std::string& value, const ConversionPlan::RequestStep& step, const bson::BSONObj& params,
                          const BaseReqPtr& request) const override;
    void fill_unity_field(FieldValue& value, const uni_func& func, const PlatformFuncPtr& pfunc, const uni_field& field,
                          const RecordPtr& record, const UnityRecordPtr& target,
                          const PacketPtr& packet) const override;
    /// The fields its answer rules fill, as the hooks of the layers below fill none.
    bool fills_unity_field(const uni_func& func, const uni_field& field) const override;

private:
    /// The rule that fills each answer field of each unity function that has one, found by their names once. Any
    /// thread may read it.
    class AnswerRules {
    public:
        explicit AnswerRules(Rows<uni_func> funcs);
        /// Null for a field that no rule fills.
        AnswerRule of(const uni_func& func, const uni_field& field) const;

    private:
        const Rows<uni_func> funcs_;
        std::vector<std::vector<AnswerRule>> byFunction_; ///< in the order of the functions, then of their fields
    };

    std::string op_station(const BaseReq& request, ValueKind kind) const;
    /// A checked field's function and definition, and its value map when it goes through one; null where there is
    /// none.
    struct CheckedLookUp {
        const uni_func* func;
        const uni_field* field;
        const utils::SwapMap::Entry* map;
    };
    /// What the checks of a request look up in the tables.
    struct Checks {
        std::vector<CheckedLookUp> fields; ///< in the order of their table
        /// Of "order" and of "cancel": the names of the host's fields that a counter field takes a value of, sorted.
        std::vector<std::pair<std::string_view, std::vector<std::string>>> fed;
        const utils::SwapMap::Entry* exchangeMap; ///< of an order's exchange, or null
    };

    const AnswerRules answerRules_{futures::UNI_FUNCS};
    /// Looked up on the first check, as the tables are there only once the converter is initialised.
    const Checks& checks() const;
    /// The counter's code of a cancel's exchange, when the host gave the exchange as an order gives it.
    void translate_exchange(std::string& value) const;

    mutable std::once_flag checksFound_;
    mutable Checks checks_;
};

inline bool isOrderOrCancel(const std::string& func) {
    return func == futures::FUNC_ORDER || func == futures::FUNC_CANCEL;
}

/// The host's value of a request field as text; empty when an optional one is absent.
std::string hostText(const BaseReq& request, const std::string& name);

} // namespace broker::ufx
