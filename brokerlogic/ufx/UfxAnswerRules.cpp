// The converter's rules for the fields of answers and pushes.
#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <cmath>
#include <ctime>
#include <limits>

#include "Common/Numbers.h"
#include "UfxConstants.h"
#include "UfxPacket.h"
#include "UfxProtocolConverter.h"
#include "utils/Date.h"

namespace broker::ufx {
namespace {

using namespace futures;

constexpr char PROFIT_ALGORITHM = '2';
constexpr char CLOSE_PROFIT_IS_AVAILABLE = '0';
constexpr char LIMIT_PRICE = '2';
constexpr char SPREAD_TRADE = '4';

/// What a rule may look at. A push has no request and no answer.
struct Source {
    const std::string& func;
    const platform_func& counterFunc;
    const IRecord& record;
    Packet& packet;

    FieldValue operator[](const std::string& name) const { return answerValue(record, counterFunc, name); }
    bool isRefused() const { return packet.response && packet.response->refused; }
    std::string host(const std::string& name) const { return hostText(*packet.request, name); }
};

int wholeNumber(double amount) {
    const double whole = std::trunc(amount);
    const bool inRange = whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max();
    if (whole != 0 && !(inRange && std::abs(amount / whole - 1) <= std::numeric_limits<double>::epsilon()))
        throw boost::bad_lexical_cast();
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
    throw boost::bad_lexical_cast();
}

/// A refused order has no number at the counter, so the host's own goes back.
std::string orderNumber(const Source& source, const std::string& field) {
    return source.isRefused() ? source.host(field) : source["entrust_no"].toText();
}

FieldValue date(const Source& source) {
    if (source.func == FUNC_QUERY_POSITION_DETAIL)
        return {};
    const std::string asked = source.func == FUNC_QUERY_SETTLEMENT_INFO ? source.host("TradingDay") : "";
    return asked.empty() ? today(source.packet) : asked;
}

FieldValue lastSettlementPrice(const Source& source) {
    const double settled = source["square_price"].asDouble();
    return settled != 0 ? FieldValue(settled) : source["futu_open_price"];
}

FieldValue orderPushValue(std::string_view field, const Source& source) {
    if (field == "OrderPriceType")
        return LIMIT_PRICE;
    if (field == "VolumeTotal")
        return remainder(source, "entrust_amount", "total_business_amount");
    return {};
}

FieldValue positionDetailValue(std::string_view field, const Source& source) {
    if (field == "MarginRateByMoney" || field == "MarginRateByVolume")
        return 0.0;
    if (field == "LastSettlementPrice")
        return lastSettlementPrice(source);
    if (field == "Volume")
        return remainder(source, "current_amount", "real_drop_amountB");
    if (field == "TradeType")
        return spreadTradeIfSet(source, "arbithold_id");
    return {};
}

FieldValue valueByFunction(std::string_view field, const Source& source) {
    if (source.func == PUSH_ORDER)
        return orderPushValue(field, source);
    if (source.func == FUNC_QUERY_POSITION_DETAIL)
        return positionDetailValue(field, source);
    if (source.func == FUNC_QUERY_ORDER)
        return field == "VolumeTotal" ? FieldValue(remainder(source, "entrust_amount", "business_amount"))
                                      : FieldValue();
    return field == "TradeType" ? spreadTradeIfSet(source, "arbit_code") : FieldValue();
}

FieldValue ruleValue(std::string_view field, const Source& source) {
    if (field == "SessionID" || field == "FrontID")
        return FIXED_FRONT_AND_SESSION_ID;
    if (field == "RequestID")
        return requestId(source);
    if (field == "OrderRef" || field == "OrderSysID")
        return orderNumber(source, std::string(field));
    if (field == "Algorithm")
        return PROFIT_ALGORITHM;
    if (field == "AvailIncludeCloseProfit")
        return CLOSE_PROFIT_IS_AVAILABLE;
    if (field == "TradingDay" || field == "InsertDate" || field == "TradeDate")
        return date(source);
    return valueByFunction(field, source);
}

} // namespace

void UfxProtocolConverter::fill_unity_field(FieldValue& value, const uni_func& func, const PlatformFuncPtr& pfunc,
                                            const uni_field& field, const RecordPtr& record,
                                            const UnityRecordPtr& /*target*/, const PacketPtr& packet) const {
    value = ruleValue(field.name, {func.name, *pfunc, *record, *packet});
}

} // namespace broker::ufx
