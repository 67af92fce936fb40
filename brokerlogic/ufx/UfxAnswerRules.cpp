// The converter's rules for the fields of answers and pushes: step 2 (rule) of an answer field's value, for a field
// that its row's counter field gave no value.
#include <cmath>
#include <ctime>
#include <limits>
#include <stdexcept>

#include "Common/Numbers.h"
#include "Common/Text.h"
#include "UfxConstants.h"
#include "UfxPacket.h"
#include "UfxProtocolConverter.h"
#include "utils/Date.h"

namespace broker::ufx {

/// What a rule may look at. A push has no request and no answer.
struct AnswerSource {
    const std::string& func;
    const platform_func& counterFunc;
    const IRecord& record;
    Packet& packet;

    FieldValue operator[](const std::string& name) const { return answerValue(record, counterFunc, name); }
    bool isRefused() const { return packet.response && packet.response->refused; }
    std::string host(const std::string& name) const { return hostText(*packet.request, name); }
};

namespace {

using namespace futures;
using Source = AnswerSource;

constexpr char PROFIT_ALGORITHM = '2';
constexpr char CLOSE_PROFIT_IS_AVAILABLE = '0';
constexpr char LIMIT_PRICE = '2';
constexpr char SPREAD_TRADE = '4';

/// Lots are whole: a fraction of one, below one lot too, is no count of lots.
int wholeNumber(double amount) {
    const double whole = std::trunc(amount);
    const bool inRange = whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max();
    const bool exact = amount == whole || std::abs(amount / whole - 1) <= std::numeric_limits<double>::epsilon();
    if (!inRange || !exact)
        throw std::invalid_argument(formatText("amount [%s] is not a whole number of lots", doubleToText(amount)));
    return static_cast<int>(whole);
}

int remainder(const Source& source, const char* total, const char* done) {
    const double all = wholeNumber(source[total].asDouble());
    return wholeNumber(all - wholeNumber(source[done].asDouble()));
}

FieldValue spreadTradeIfSet(const Source& source, const char* name) {
    return isBlank(source[name].toText()) ? FieldValue() : FieldValue(SPREAD_TRADE);
}

std::string today(Packet& packet) {
    if (!packet.answerDate)
        packet.answerDate = utils::secondsToDate(std::time(nullptr));
    return std::to_string(*packet.answerDate);
}

FieldValue requestId(const Source& source) {
    if (!source.isRefused())
        return source["entrust_no"];
    if (const auto id = parseNumber<int>(source.host("OrderRef")))
        return *id;
    throw std::invalid_argument("the host's OrderRef of a refused call is no int");
}

/// A refused order has no number at the counter, so the host's own goes back.
std::string orderNumber(const Source& source, const std::string& field) {
    return source.isRefused() ? source.host(field) : source["entrust_no"].toText();
}

FieldValue orderRef(const Source& source) {
    return orderNumber(source, "OrderRef");
}

FieldValue orderSysId(const Source& source) {
    return orderNumber(source, "OrderSysID");
}

FieldValue date(const Source& source) {
    if (source.func == FUNC_QUERY_POSITION_DETAIL)
        return {};
    const std::string asked = source.func == FUNC_QUERY_SETTLEMENT_INFO ? source.host("TradingDay") : "";
    return asked.empty() ? today(source.packet) : asked;
}

FieldValue frontOrSessionId(const Source&) {
    return FIXED_FRONT_AND_SESSION_ID;
}

FieldValue profitAlgorithm(const Source&) {
    return PROFIT_ALGORITHM;
}

FieldValue closeProfitIsAvailable(const Source&) {
    return CLOSE_PROFIT_IS_AVAILABLE;
}

FieldValue limitPrice(const Source&) {
    return LIMIT_PRICE;
}

FieldValue noMarginRate(const Source&) {
    return 0.0;
}

FieldValue lastSettlementPrice(const Source& source) {
    const double settled = source["square_price"].asDouble();
    return settled != 0 ? FieldValue(settled) : source["futu_open_price"];
}

FieldValue pushedOrderVolumeLeft(const Source& source) {
    return remainder(source, "entrust_amount", "total_business_amount");
}

FieldValue queriedOrderVolumeLeft(const Source& source) {
    return remainder(source, "entrust_amount", "business_amount");
}

FieldValue positionVolume(const Source& source) {
    return remainder(source, "current_amount", "real_drop_amountB");
}

FieldValue positionTradeType(const Source& source) {
    return spreadTradeIfSet(source, "arbithold_id");
}

FieldValue tradeType(const Source& source) {
    return spreadTradeIfSet(source, "arbit_code");
}

AnswerRule orderPushRule(std::string_view field) {
    if (field == "OrderPriceType")
        return limitPrice;
    return field == "VolumeTotal" ? pushedOrderVolumeLeft : nullptr;
}

AnswerRule positionDetailRule(std::string_view field) {
    if (field == "MarginRateByMoney" || field == "MarginRateByVolume")
        return noMarginRate;
    if (field == "LastSettlementPrice")
        return lastSettlementPrice;
    if (field == "Volume")
        return positionVolume;
    return field == "TradeType" ? positionTradeType : nullptr;
}

AnswerRule ruleByFunction(std::string_view func, std::string_view field) {
    if (func == PUSH_ORDER)
        return orderPushRule(field);
    if (func == FUNC_QUERY_POSITION_DETAIL)
        return positionDetailRule(field);
    if (func == FUNC_QUERY_ORDER)
        return field == "VolumeTotal" ? queriedOrderVolumeLeft : nullptr;
    return field == "TradeType" ? tradeType : nullptr;
}

template <class Row>
bool isRowOf(const Row* row, Rows<Row> rows) {
    const std::less<const Row*> before;
    return !before(row, rows.begin()) && before(row, rows.end());
}

/// Null for a field that no rule fills.
AnswerRule ruleOf(std::string_view func, std::string_view field) {
    if (field == "SessionID" || field == "FrontID")
        return frontOrSessionId;
    if (field == "RequestID")
        return requestId;
    if (field == "OrderRef")
        return orderRef;
    if (field == "OrderSysID")
        return orderSysId;
    if (field == "Algorithm")
        return profitAlgorithm;
    if (field == "AvailIncludeCloseProfit")
        return closeProfitIsAvailable;
    if (field == "TradingDay" || field == "InsertDate" || field == "TradeDate")
        return date;
    return ruleByFunction(func, field);
}

} // namespace

UfxProtocolConverter::AnswerRules::AnswerRules(Rows<uni_func> funcs) : funcs_(funcs) {
    for (const uni_func& func : funcs) {
        std::vector<AnswerRule>& rules = byFunction_.emplace_back();
        for (const uni_field& field : func.answer_fields())
            rules.push_back(ruleOf(func.name, field.name));
    }
}

AnswerRule UfxProtocolConverter::AnswerRules::of(const uni_func& func, const uni_field& field) const {
    const Rows<uni_field> fields = func.answer_fields();
    if (isRowOf(&func, funcs_) && isRowOf(&field, fields))
        return byFunction_[&func - funcs_.begin()][&field - fields.begin()];
    return ruleOf(func.name, field.name);
}

void UfxProtocolConverter::fill_unity_field(FieldValue& value, const uni_func& func, const PlatformFuncPtr& pfunc,
                                            const uni_field& field, const RecordPtr& record,
                                            const UnityRecordPtr& /*target*/, const PacketPtr& packet) const {
    if (const AnswerRule rule = answerRules_.of(func, field))
        value = rule({func.name, *pfunc, *record, *packet});
}

bool UfxProtocolConverter::fills_unity_field(const uni_func& func, const uni_field& field) const {
    return answerRules_.of(func, field) != nullptr;
}

} // namespace broker::ufx
