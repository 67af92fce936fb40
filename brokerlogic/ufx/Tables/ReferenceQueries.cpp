#include "Tables/FieldLists.h"

namespace broker::ufx {

// clang-format off
// 330851, for "queryInstrument"
const UfxFieldDef INSTRUMENT_REQUEST[] = {
    {"user_token", "用户口令", "C512", 'N'},
    {"op_branch_no", "操作分支机构", "N5", 'Y'},
    {"op_entrust_way", "委托方式", "C1", 'N'},
    {"op_station", "站点地址", "C255", 'N'},
    {"branch_no", "分支机构", "N5", 'N'},
    {"client_id", "客户编号", "C18", 'Y'},
    {"fund_account", "资产账户", "C18", 'N'},
    {"password", "密码", "C10", 'Y'},
    {"futu_exch_type", "交易类别", "C4", 'N'},
    {"futu_code", "证券代码", "C16", 'N'},
    {"futu_product_type", "产品类别", "C1", 'N'},
    {"request_num", "请求数", "N8", 'N'},
    {"position_str", "定位串", "C32", 'N'},
};

const UfxFieldDef INSTRUMENT_ANSWER[] = {
    {"futu_exch_type", "交易类别", "C4"},
    {"futu_code", "证券代码", "C16"},
    {"futu_name", "品种简称", "C12"},
    {"market_date", "", "C255"},
    {"futucode_type", "合约代码类别", "C5"},
    {"money_type", "币种", "C3"},
    {"stop_flag", "", "C255"},
    {"amount_per_hand", "", "C255"},
    {"futu_report_unit", "", "C255"},
    {"price_unit", "", "C255"},
    {"futu_price_step", "", "C255"},
    {"open_unit", "", "C255"},
    {"drop_unit", "", "C255"},
    {"max_market_amount", "", "C255"},
    {"max_limited_amount", "", "C255"},
    {"fopt_expiry", "", "C255"},
    {"fopt_strike_price", "", "C255"},
    {"pre_delta", "", "C255"},
    {"futu_product_type", "产品类别", "C1"},
    {"fopt_type", "", "C255"},
    {"underlying_code", "", "C255"},
    {"expire_date", "", "C255"},
    {"strike_date", "", "C255"},
    {"pre_delta_value", "", "C255"},
    {"position_str", "定位串", "C32"},
    {"min_margin", "", "C255"},
    {"start_deliver_date", "", "C255"},
    {"end_deliver_date", "", "C255"},
    {"special_futucode_flag", "", "C255"},
    {"report_flag", "", "C255"},
};

const FieldMatchUnit INSTRUMENT_REQUEST_MATCH[] = {
    {"user_token"},
    {"op_branch_no"},
    {"op_entrust_way"},
    {"op_station"},
    {"branch_no"},
    {"client_id"},
    {"fund_account", "userName"},
    {"password"},
    {"futu_exch_type"},
    {"futu_code"},
    {"futu_product_type"},
    {"request_num"},
    {"position_str"},
};

const FieldMatchUnit INSTRUMENT_ANSWER_MATCH[] = {
    {"ExchangeID", "futu_exch_type", TRANSLATED},
    {"InstrumentID", "futu_code"},
    {"InstrumentName", "futu_name"},
};

// 338305, for "queryInstrumentMarginRate"
const UfxFieldDef MARGIN_RATE_REQUEST[] = {
    {"op_branch_no", "操作分支机构", "N5", 'Y'},
    {"op_entrust_way", "委托方式", "C1", 'N'},
    {"op_station", "站点地址", "C255", 'N'},
    {"branch_no", "分支机构", "N5", 'N'},
    {"client_id", "客户编号", "C18", 'Y'},
    {"fund_account", "资产账户", "C18", 'N'},
    {"password", "密码", "C10", 'Y'},
    {"user_token", "用户口令", "C512", 'N'},
    {"hedge_type", "投机/套保类型", "C1", 'N'},
    {"futucode_type", "合约代码类别", "C5", 'N'},
    {"futu_code", "证券代码", "C16", 'N'},
    {"entrust_bs", "买卖方向", "C1", 'N'},
    {"futu_product_type", "产品类别", "C1", 'N'},
    {"request_num", "请求数", "N8", 'N'},
    {"position_str", "定位串", "C32", 'N'},
};

const UfxFieldDef MARGIN_RATE_ANSWER[] = {
    {"futu_exch_type", "交易类别", "C4"},
    {"futu_code", "证券代码", "C16"},
    {"hedge_type", "投机/套保类型", "C1"},
    {"open_ratio", "开仓成交金额比例", "N9.8"},
    {"open_margin", "开仓单位数量保证金金额", "N16.2"},
    {"futu_product_type", "产品类别", "C1"},
    {"futucode_type", "合约代码类别", "C5"},
    {"entrust_bs", "买卖方向", "C1"},
    {"position_str", "定位串", "C32"},
};

const FieldMatchUnit MARGIN_RATE_REQUEST_MATCH[] = {
    {"op_branch_no"},
    {"op_entrust_way"},
    {"op_station"},
    {"branch_no"},
    {"client_id"},
    {"fund_account", "userName"},
    {"password"},
    {"user_token"},
    {"hedge_type", "HedgeFlag", TRANSLATED},
    {"futucode_type"},
    {"futu_code", "InstrumentID"},
    {"entrust_bs"},
    {"futu_product_type"},
    {"request_num"},
    {"position_str"},
};

const FieldMatchUnit MARGIN_RATE_ANSWER_MATCH[] = {
    {"ExchangeID", "futu_exch_type", TRANSLATED},
    {"InstrumentID", "futu_code"},
    {"HedgeFlag", "hedge_type", TRANSLATED},
    {"InstrumentName"},
    {"VolumeMultiple"},
    {"LongMarginRatioByMoney", "open_ratio"},
    {"LongMarginRatioByVolume", "open_margin"},
    {"ShortMarginRatioByMoney", "open_ratio"},
    {"ShortMarginRatioByVolume", "open_margin"},
};

// 338304, for "queryInstrumentCommissionRate"
const UfxFieldDef COMMISSION_RATE_REQUEST[] = {
    {"op_branch_no", "操作分支机构", "N5", 'Y'},
    {"op_entrust_way", "委托方式", "C1", 'N'},
    {"op_station", "站点地址", "C255", 'N'},
    {"branch_no", "分支机构", "N5", 'N'},
    {"client_id", "客户编号", "C18", 'Y'},
    {"fund_account", "资产账户", "C18", 'N'},
    {"password", "密码", "C10", 'Y'},
    {"user_token", "用户口令", "C512", 'N'},
    {"futufare_type", "费用类别", "C1", 'N'},
    {"futucode_type", "合约代码类别", "C5", 'N'},
    {"futu_code", "证券代码", "C16", 'N'},
    {"entrust_bs", "买卖方向", "C1", 'N'},
    {"futu_product_type", "产品类别", "C1", 'N'},
    {"request_num", "请求数", "N8", 'N'},
    {"position_str", "定位串", "C32", 'N'},
};

const UfxFieldDef COMMISSION_RATE_ANSWER[] = {
    {"futu_code", "证券代码", "C16"},
    {"open_drop_ratio", "开平仓金额比例", "N9.8"},
    {"open_drop_fare", "开平仓金额比例", "N9.8"},
    {"futufare_type", "费用类别", "C1"},
    {"futu_product_type", "产品类别", "C1"},
    {"futucode_type", "合约代码类别", "C5"},
    {"entrust_bs", "买卖方向", "C1"},
    {"hedge_type", "投机/套保类型", "C1"},
    {"drop_today_ratio", "", "C255"},
    {"drop_today_fare", "", "C255"},
    {"position_str", "定位串", "C32"},
    {"futu_exch_type", "交易类别", "C4"},
};

const FieldMatchUnit COMMISSION_RATE_REQUEST_MATCH[] = {
    {"op_branch_no"},
    {"op_entrust_way"},
    {"op_station"},
    {"branch_no"},
    {"client_id"},
    {"fund_account", "userName"},
    {"password"},
    {"user_token"},
    {"futufare_type"},
    {"futucode_type"},
    {"futu_code", "InstrumentID"},
    {"entrust_bs"},
    {"futu_product_type"},
    {"request_num"},
    {"position_str"},
};

const FieldMatchUnit COMMISSION_RATE_ANSWER_MATCH[] = {
    {"InstrumentID", "futu_code"},
    {"InvestorRange"},
    {"BrokerID"},
    {"InvestorID"},
    {"OpenRatioByMoney", "open_drop_ratio"},
    {"OpenRatioByVolume", "open_drop_fare"},
    {"CloseRatioByMoney", "open_drop_ratio"},
    {"CloseRatioByVolume", "open_drop_fare"},
    {"CloseTodayRatioByMoney", "open_drop_ratio"},
    {"CloseTodayRatioByVolume", "open_drop_fare"},
};

// 339851, for "querySettlementInfo"
const UfxFieldDef SETTLEMENT_REQUEST[] = {
    {"user_token", "用户口令", "C512", 'N'},
    {"op_branch_no", "操作分支机构", "N5", 'N'},
    {"op_entrust_way", "委托方式", "C1", 'N'},
    {"op_station", "站点地址", "C255", 'N'},
    {"branch_no", "分支机构", "N5", 'N'},
    {"client_id", "客户编号", "C18", 'N'},
    {"fund_account", "资产账户", "C18", 'N'},
    {"password", "密码", "C10", 'N'},
    {"begin_date", "起始日期", "N8", 'Y'},
    {"end_date", "到期日期", "N8", 'Y'},
    {"money_type", "币种类别", "C3", 'Y', std::string("CNY")},
    {"total_type", "汇总模式", "C1", 'N', '1'},
    {"language_type", "语言类别", "C8", 'N'},
};

const UfxFieldDef SETTLEMENT_ANSWER[] = {
    {"content", "公告内容", "C2000"},
    {"check_tab_data", "帐单信息", "C2000"},
};

const FieldMatchUnit SETTLEMENT_REQUEST_MATCH[] = {
    {"user_token"},
    {"op_branch_no"},
    {"op_entrust_way"},
    {"op_station"},
    {"branch_no"},
    {"client_id"},
    {"fund_account", "userName"},
    {"password"},
    {"begin_date", "TradingDay"},
    {"end_date", "TradingDay"},
    {"money_type"},
    {"total_type"},
    {"language_type"},
};

const FieldMatchUnit SETTLEMENT_ANSWER_MATCH[] = {
    {"InvestorID"},
    {"BrokerID"},
    {"TradingDay"},
    {"Content", "content"},
    {"SequenceNo"},
    {"SettlementID"},
};
// clang-format on

} // namespace broker::ufx
