#include "Futures/UnityFunctions.h"

#include "AnswerFields.h"

namespace broker::futures {
namespace {

// clang-format off
const uni_field LOGIN_REQUEST[] = {
    {"platformID", "平台ID", UNI_INT, UNI_REQUIRED},
    {"brokerId", "", UNI_STRING, UNI_REQUIRED},
    {"userName", "账号", UNI_STRING, UNI_REQUIRED},
    {"password", "密码", UNI_STRING, UNI_REQUIRED},
    {"isTester", "", UNI_BOOL, UNI_OPTIONAL},
    {"addresses", "连接地址", UNI_LIST, UNI_OPTIONAL},
};

const uni_field ORDER_REQUEST[] = {
    {"userName", "用户代码", UNI_STRING, UNI_OPTIONAL},
    {"ExchangeID", "交易市场", UNI_STRING, UNI_OPTIONAL},
    {"InstrumentID", "合约代码", UNI_STRING, UNI_REQUIRED},
    {"Direction", "买卖方向", UNI_CHAR, UNI_REQUIRED},
    {"OffsetFlag", "开平方向", UNI_CHAR, UNI_REQUIRED},
    {"HedgeFlag", "套保标记", UNI_CHAR, UNI_REQUIRED},
    {"Volume", "委托数量", UNI_DOUBLE, UNI_REQUIRED},
    {"Price", "委托价格", UNI_DOUBLE, UNI_REQUIRED},
    {"OrderPriceType", "订单类型", UNI_CHAR, UNI_REQUIRED},
    {"OrderRef", "报单引用", UNI_STRING, UNI_OPTIONAL},
    {"MachineInfo", "硬件信息", UNI_STRING, UNI_OPTIONAL},
    {"OrderTime", "委托时间", UNI_DOUBLE, UNI_OPTIONAL},
};

const uni_field CANCEL_REQUEST[] = {
    {"userName", "资金账号", UNI_STRING, UNI_OPTIONAL},
    {"SessionID", "会话ID", UNI_INT, UNI_OPTIONAL},
    {"FrontID", "前置编号", UNI_INT, UNI_OPTIONAL},
    {"RequestID", "请求编号", UNI_INT, UNI_OPTIONAL},
    {"OrderRef", "报单引用", UNI_STRING, UNI_OPTIONAL},
    {"OrderSysID", "委托号", UNI_STRING, UNI_REQUIRED},
    {"ExchangeID", "交易市场", UNI_STRING, UNI_OPTIONAL},
    {"InstrumentID", "合约代码", UNI_STRING, UNI_REQUIRED},
    {"MachineInfo", "硬件信息", UNI_STRING, UNI_OPTIONAL},
};

const uni_field SUBSCRIBE_REQUEST[] = {
    {"userName", "用户账号", UNI_STRING, UNI_OPTIONAL},
};

const uni_field QUERY_EXCHANGE_REQUEST[] = {
    {"userName", "资金账号", UNI_STRING, UNI_OPTIONAL},
    {"ExchangeID", "交易类别", UNI_STRING, UNI_OPTIONAL},
};

const uni_field QUERY_INSTRUMENT_REQUEST[] = {
    {"userName", "资金账号", UNI_STRING, UNI_OPTIONAL},
    {"ExchangeID", "交易类别", UNI_STRING, UNI_OPTIONAL},
    {"InstrumentID", "合约代码", UNI_STRING, UNI_OPTIONAL},
};

const uni_field QUERY_INSTRUMENT_MARGIN_RATE_REQUEST[] = {
    {"userName", "资金账号", UNI_STRING, UNI_OPTIONAL},
    {"ExchangeID", "交易类别", UNI_STRING, UNI_REQUIRED},
    {"InstrumentID", "合约代码", UNI_STRING, UNI_REQUIRED},
    {"HedgeFlag", "套保标记", UNI_CHAR, UNI_REQUIRED},
};

const uni_field QUERY_ACCOUNT_REQUEST[] = {
    {"brokerID", "经纪公司代码", UNI_STRING, UNI_OPTIONAL},
    {"userName", "用户账号", UNI_STRING, UNI_OPTIONAL},
};

const uni_field QUERY_POSITION_STATIC_REQUEST[] = {
    {"brokerID", "经纪公司代码", UNI_STRING, UNI_OPTIONAL},
    {"userName", "用户账号", UNI_STRING, UNI_OPTIONAL},
};

const uni_field QUERY_INVESTOR_REQUEST[] = {
    {"brokerID", "经纪公司代码", UNI_STRING, UNI_OPTIONAL},
    {"userName", "用户账号", UNI_STRING, UNI_OPTIONAL},
};

const uni_field QUERY_POSITION_DETAIL_REQUEST[] = {
    {"brokerID", "经纪公司代码", UNI_STRING, UNI_OPTIONAL},
    {"userName", "用户账号", UNI_STRING, UNI_OPTIONAL},
    {"InstrumentID", "合约代码", UNI_STRING, UNI_OPTIONAL},
};

const uni_field QUERY_COMBINE_POSITION_REQUEST[] = {
    {"brokerID", "经纪公司代码", UNI_STRING, UNI_OPTIONAL},
    {"userName", "用户账号", UNI_STRING, UNI_OPTIONAL},
    {"CombInstrumentID", "合约代码", UNI_STRING, UNI_OPTIONAL},
};

const uni_field QUERY_ORDER_REQUEST[] = {
    {"brokerID", "经纪公司代码", UNI_STRING, UNI_OPTIONAL},
    {"userName", "用户账号", UNI_STRING, UNI_OPTIONAL},
    {"InstrumentID", "合约代码", UNI_STRING, UNI_OPTIONAL},
    {"ExchangeID", "交易所代码", UNI_STRING, UNI_OPTIONAL},
    {"OrderSysID", "报单编号", UNI_STRING, UNI_OPTIONAL},
    {"InsertTimeStart", "开始时间", UNI_STRING, UNI_OPTIONAL},
    {"InsertTimeEnd", "结束时间", UNI_STRING, UNI_OPTIONAL},
};

const uni_field QUERY_BUSINESS_REQUEST[] = {
    {"brokerID", "经纪公司代码", UNI_STRING, UNI_OPTIONAL},
    {"userName", "用户账号", UNI_STRING, UNI_OPTIONAL},
    {"InstrumentID", "合约代码", UNI_STRING, UNI_OPTIONAL},
    {"ExchangeID", "交易所代码", UNI_STRING, UNI_OPTIONAL},
    {"TradeID", "成交编号", UNI_STRING, UNI_OPTIONAL},
    {"TradeTimeStart", "开始时间", UNI_STRING, UNI_OPTIONAL},
    {"TradeTimeEnd", "结束时间", UNI_STRING, UNI_OPTIONAL},
};

const uni_field COMMISSION_RATE_REQUEST[] = {
    {"brokerID", "经纪公司代码", UNI_STRING, UNI_OPTIONAL},
    {"userName", "用户账号", UNI_STRING, UNI_OPTIONAL},
    {"ExchangeID", "交易所代码", UNI_STRING, UNI_REQUIRED},
    {"InstrumentID", "合约代码", UNI_STRING, UNI_REQUIRED},
};

const uni_field QUERY_QUOTE_REQUEST[] = {
    {"InstrumentID", "合约代码", UNI_STRING, UNI_REQUIRED},
};

const uni_field QUERY_SETTLEMENT_INFO_REQUEST[] = {
    {"brokerID", "经纪公司代码", UNI_STRING, UNI_OPTIONAL},
    {"userName", "用户账号", UNI_STRING, UNI_OPTIONAL},
    {"TradingDay", "日期", UNI_STRING, UNI_OPTIONAL},
};

const uni_field QUERY_MARGIN_RATE_REQUEST[] = {
    {"userID", "用户账号", UNI_STRING, UNI_OPTIONAL},
};

} // namespace

const uni_func UNI_FUNCS[] = {
    {"login", LOGIN_REQUEST, LOGIN_FIELDS, UNI_ANSWERS_ONE},
    {"order", ORDER_REQUEST, ORDER_ANSWER_FIELDS, UNI_ANSWERS_ONE},
    {"cancel", CANCEL_REQUEST, CANCEL_ANSWER_FIELDS, UNI_ANSWERS_ONE},
    {"subscribe", SUBSCRIBE_REQUEST, SUBSCRIPTION_FIELDS, UNI_ANSWERS_ONE},
    {"queryExchange", QUERY_EXCHANGE_REQUEST, EXCHANGE_FIELDS, UNI_ANSWERS_LIST},
    {"queryInstrument", QUERY_INSTRUMENT_REQUEST, INSTRUMENT_FIELDS, UNI_ANSWERS_LIST},
    {"queryInstrumentMarginRate", QUERY_INSTRUMENT_MARGIN_RATE_REQUEST, INSTRUMENT_MARGIN_RATE_FIELDS, UNI_ANSWERS_ONE},
    {"queryAccount", QUERY_ACCOUNT_REQUEST, ACCOUNT_FIELDS, UNI_ANSWERS_ONE},
    {"queryPositionStatic", QUERY_POSITION_STATIC_REQUEST, POSITION_FIELDS, UNI_ANSWERS_LIST},
    {"queryPositionDetail", QUERY_POSITION_DETAIL_REQUEST, POSITION_DETAIL_FIELDS, UNI_ANSWERS_LIST},
    {"queryCombinePosition", QUERY_COMBINE_POSITION_REQUEST, COMBINED_POSITION_FIELDS, UNI_ANSWERS_LIST},
    {"queryOrder", QUERY_ORDER_REQUEST, ORDER_FIELDS, UNI_ANSWERS_LIST},
    {"queryBusiness", QUERY_BUSINESS_REQUEST, TRADE_FIELDS, UNI_ANSWERS_LIST},
    {"queryInstrumentCommissionRate", COMMISSION_RATE_REQUEST, COMMISSION_RATE_FIELDS, UNI_ANSWERS_ONE},
    {"queryOptionCommRate", COMMISSION_RATE_REQUEST, COMMISSION_RATE_FIELDS, UNI_ANSWERS_ONE},
    {"queryInvestor", QUERY_INVESTOR_REQUEST, INVESTOR_FIELDS, UNI_ANSWERS_ONE},
    {"queryQuote", QUERY_QUOTE_REQUEST, QUOTE_FIELDS, UNI_ANSWERS_LIST},
    {"querySettlementInfo", QUERY_SETTLEMENT_INFO_REQUEST, SETTLEMENT_FIELDS, UNI_ANSWERS_LIST},
    {"queryMarginRate", QUERY_MARGIN_RATE_REQUEST, OPTION_MARGIN_RATE_FIELDS, UNI_ANSWERS_LIST},
    {PUSH_ORDER, {}, ORDER_FIELDS, UNI_ANSWERS_ONE},
    {PUSH_TRADE, {}, TRADE_FIELDS, UNI_ANSWERS_ONE},
    {PUSH_ORDER_REFUSED, {}, ORDER_ANSWER_FIELDS, UNI_ANSWERS_ONE},
    {PUSH_CANCEL_REFUSED, {}, CANCEL_REFUSAL_FIELDS, UNI_ANSWERS_ONE},
};
// clang-format on

} // namespace broker::futures
