#include <limits>

#include "AnswerFields.h"

namespace broker::futures {

// clang-format off
const uni_field ACCOUNT_FIELDS[] = {
    {"BrokerID", "经纪公司代码", UNI_STRING, UNI_OPTIONAL},
    {"AccountID", "投资者帐号", UNI_STRING, UNI_OPTIONAL},
    {"PreMortgage", "上次质押金额", UNI_DOUBLE, UNI_OPTIONAL},
    {"PreCredit", "上次信用额度", UNI_DOUBLE, UNI_OPTIONAL},
    {"PreDeposit", "上次存款额", UNI_DOUBLE, UNI_OPTIONAL},
    {"PreBalance", "上次结算准备金", UNI_DOUBLE, UNI_OPTIONAL},
    {"PreMargin", "上次占用的保证金", UNI_DOUBLE, UNI_OPTIONAL},
    {"InterestBase", "利息基数", UNI_DOUBLE, UNI_OPTIONAL},
    {"Interest", "利息收入", UNI_DOUBLE, UNI_OPTIONAL},
    {"Deposit", "入金金额", UNI_DOUBLE, UNI_OPTIONAL},
    {"Withdraw", "出金金额", UNI_DOUBLE, UNI_OPTIONAL},
    {"FrozenMargin", "冻结的保证金", UNI_DOUBLE, UNI_OPTIONAL},
    {"FrozenCash", "冻结的资金", UNI_DOUBLE, UNI_OPTIONAL},
    {"FrozenCommission", "冻结的手续费", UNI_DOUBLE, UNI_OPTIONAL},
    {"CurrMargin", "当前保证金总额", UNI_DOUBLE, UNI_OPTIONAL},
    {"CashIn", "资金差额", UNI_DOUBLE, UNI_OPTIONAL},
    {"Commission", "手续费", UNI_DOUBLE, UNI_OPTIONAL},
    {"CloseProfit", "平仓盈亏", UNI_DOUBLE, UNI_OPTIONAL},
    {"PositionProfit", "持仓盈亏", UNI_DOUBLE, UNI_OPTIONAL},
    {"Balance", "期货结算准备金", UNI_DOUBLE, UNI_OPTIONAL},
    {"Available", "可用资金", UNI_DOUBLE, UNI_OPTIONAL},
    {"WithdrawQuota", "可取资金", UNI_DOUBLE, UNI_OPTIONAL},
    {"Reserve", "基本准备金", UNI_DOUBLE, UNI_OPTIONAL},
    {"TradingDay", "交易日", UNI_STRING, UNI_OPTIONAL},
    {"SettlementID", "结算编号", UNI_INT, UNI_OPTIONAL},
    {"Credit", "信用额度", UNI_DOUBLE, UNI_OPTIONAL},
    {"Mortgage", "质押金额", UNI_DOUBLE, UNI_OPTIONAL},
    {"ExchangeMargin", "交易所保证金", UNI_DOUBLE, UNI_OPTIONAL},
    {"DeliveryMargin", "投资者交割保证金", UNI_DOUBLE, UNI_OPTIONAL},
    {"ExchangeDeliveryMargin", "交易所交割保证金", UNI_DOUBLE, UNI_OPTIONAL},
};

const uni_field COMBINED_POSITION_FIELDS[] = {
    {"TradingDay", "交易日", UNI_STRING, UNI_REQUIRED},
    {"OpenDate", "开仓日期", UNI_STRING, UNI_OPTIONAL},
    {"ExchangeID", "交易所代码", UNI_STRING, UNI_OPTIONAL},
    {"SettlementID", "结算编号", UNI_INT, UNI_OPTIONAL},
    {"BrokerID", "经纪公司代码", UNI_STRING, UNI_OPTIONAL},
    {"InvestorID", "投资者代码", UNI_STRING, UNI_OPTIONAL},
    {"ComTradeID", "组合编号", UNI_STRING, UNI_OPTIONAL},
    {"TradeID", "成交编号", UNI_STRING, UNI_OPTIONAL},
    {"InstrumentID", "合约代码", UNI_STRING, UNI_OPTIONAL},
    {"HedgeFlag", "投机套保标志", UNI_CHAR, UNI_OPTIONAL, '1'},
    {"Direction", "买卖", UNI_CHAR, UNI_OPTIONAL},
    {"TotalAmt", "持仓量", UNI_INT, UNI_OPTIONAL},
    {"Margin", "投资者保证金", UNI_DOUBLE, UNI_OPTIONAL},
    {"ExchMargin", "交易所保证金", UNI_DOUBLE, UNI_OPTIONAL},
    {"MarginRateByMoney", "保证金率", UNI_DOUBLE, UNI_OPTIONAL, std::numeric_limits<double>::max()},
    {"MarginRateByVolume", "保证金率(按手数)", UNI_DOUBLE, UNI_OPTIONAL, std::numeric_limits<double>::max()},
    {"LegID", "单腿编号", UNI_INT, UNI_OPTIONAL},
    {"LegMultiple", "单腿乘数", UNI_INT, UNI_OPTIONAL},
    {"CombInstrumentID", "组合持仓合约编码", UNI_STRING, UNI_OPTIONAL},
    {"TradeGroupID", "成交组号", UNI_INT, UNI_OPTIONAL},
};

const uni_field COMMISSION_RATE_FIELDS[] = {
    {"InstrumentID", "合约代码", UNI_STRING, UNI_OPTIONAL},
    {"InvestorRange", "投资者范围", UNI_CHAR, UNI_OPTIONAL},
    {"BrokerID", "经纪公司代码", UNI_STRING, UNI_OPTIONAL},
    {"InvestorID", "投资者代码", UNI_STRING, UNI_OPTIONAL},
    {"OpenRatioByMoney", "开仓手续费率(按金额)", UNI_DOUBLE, UNI_OPTIONAL, 2.5e-06},
    {"OpenRatioByVolume", "开仓手续费率(按手)", UNI_DOUBLE, UNI_OPTIONAL, 2.5e-06},
    {"CloseRatioByMoney", "平仓手续费率(按金额)", UNI_DOUBLE, UNI_OPTIONAL, 2.5e-06},
    {"CloseRatioByVolume", "平仓手续费率(按手)", UNI_DOUBLE, UNI_OPTIONAL, 2.5e-06},
    {"CloseTodayRatioByMoney", "平今手续费率(按金额)", UNI_DOUBLE, UNI_OPTIONAL, 2.5e-06},
    {"CloseTodayRatioByVolume", "平今手续费率(按手)", UNI_DOUBLE, UNI_OPTIONAL, 2.5e-06},
};

const uni_field EXCHANGE_FIELDS[] = {
    {"ExchangeID", "交易类别", UNI_STRING, UNI_OPTIONAL},
};

const uni_field INSTRUMENT_FIELDS[] = {
    {"ExchangeID", "交易类别", UNI_STRING, UNI_OPTIONAL},
    {"InstrumentID", "合约代码", UNI_STRING, UNI_REQUIRED},
    {"InstrumentName", "合约名称", UNI_STRING, UNI_REQUIRED},
};

const uni_field INVESTOR_FIELDS[] = {
    {"InvestorID", "投资者代码", UNI_STRING, UNI_OPTIONAL},
    {"BrokerID", "经纪公司代码", UNI_STRING, UNI_OPTIONAL},
    {"InvestorGroupID", "投资者分组代码", UNI_STRING, UNI_OPTIONAL},
    {"InvestorName", "投资者名称", UNI_STRING, UNI_REQUIRED, std::string("未知")},
    {"IdentifiedCardType", "证件类型", UNI_CHAR, UNI_OPTIONAL},
    {"IdentifiedCardNo", "证件号码", UNI_STRING, UNI_OPTIONAL},
    {"IsActive", "是否活跃", UNI_INT, UNI_OPTIONAL},
    {"Telephone", "联系电话", UNI_STRING, UNI_OPTIONAL},
    {"Address", "通讯地址", UNI_STRING, UNI_OPTIONAL},
    {"OpenDate", "开户日期", UNI_STRING, UNI_OPTIONAL},
    {"Mobile", "手机", UNI_STRING, UNI_OPTIONAL},
    {"CommModelID", "手续费率模板代码", UNI_STRING, UNI_OPTIONAL},
};

const uni_field INSTRUMENT_MARGIN_RATE_FIELDS[] = {
    {"ExchangeID", "交易类别", UNI_STRING, UNI_OPTIONAL},
    {"InstrumentID", "合约代码", UNI_STRING, UNI_REQUIRED},
    {"HedgeFlag", "套保标记", UNI_CHAR, UNI_OPTIONAL, '1'},
    {"InstrumentName", "合约名称", UNI_STRING, UNI_REQUIRED},
    {"VolumeMultiple", "每手吨数", UNI_INT, UNI_OPTIONAL},
    {"LongMarginRatioByMoney", "多头保证金率", UNI_DOUBLE, UNI_OPTIONAL},
    {"LongMarginRatioByVolume", "多头保证金费", UNI_DOUBLE, UNI_OPTIONAL},
    {"ShortMarginRatioByMoney", "空头保证金率", UNI_DOUBLE, UNI_OPTIONAL},
    {"ShortMarginRatioByVolume", "空头保证金费", UNI_DOUBLE, UNI_OPTIONAL},
};

const uni_field OPTION_MARGIN_RATE_FIELDS[] = {
    {"investorID", "投资者代码", UNI_STRING, UNI_OPTIONAL},
    {"virOptionMarginRate", "期权保证金计算参数", UNI_DOUBLE, UNI_OPTIONAL},
    {"optionMarginRate", "期权保证金计算参数", UNI_DOUBLE, UNI_OPTIONAL},
};
// clang-format on

} // namespace broker::futures
