#include "Tables/FieldLists.h"

namespace broker::ufx {

// clang-format off
// 331100, for "login"
const UfxFieldDef LOGIN_REQUEST[] = {
    {"op_branch_no", "操作分支机构", "N5", 'N'},
    {"op_entrust_way", "委托方式", "C1", 'N'},
    {"op_station", "站点地址", "C255", 'N'},
    {"branch_no", "分支机构", "N5", 'N'},
    {"input_content", "输入的客户标志类别，‘1’，‘2’，‘3’，4’，‘5’, ‘6’, ‘A’分别表示account_content代表资金帐号，股东内码，和资金卡号，银行帐号，股东帐号，客户编号，期货帐号。”特殊模式“下，只允许以客户号或资金账号登录。", "C1", 'Y', '1'},
    {"account_content", "输入内容", "C30", 'Y'},
    {"content_type", "客户标识类型(银行号、市场类别)", "C6", 'Y', '0'},
    {"password", "密码", "C10", 'Y'},
    {"password_type", "密码类别", "C1", 'N'},
    {"asset_prop", "资产属性", "C1", 'N'},
};

const UfxFieldDef LOGIN_ANSWER[] = {
    {"client_name", "客户姓名", "C14"},
    {"client_id", "客户编号", "C18"},
    {"company_name", "公司名称", "C64"},
    {"init_date", "交易日期", "N8"},
    {"sys_status", "", "C255"},
    {"content_type", "客户标识类型(银行号、市场类别)", "C6"},
    {"account_content", "输入内容", "C30"},
    {"branch_no", "分支机构", "N5"},
    {"corp_client_group", "", "C255"},
    {"corp_risk_level", "", "C255"},
    {"corp_begin_date", "", "C255"},
    {"corp_end_date", "", "C255"},
    {"valid_flag", "", "C255"},
    {"fundaccount_count", "", "C255"},
    {"fund_account", "资产账户", "C18"},
    {"client_rights", "", "C255"},
    {"last_op_entrust_way", "", "C255"},
    {"last_op_station", "", "C255"},
    {"sysnode_id", "", "C255"},
    {"user_token", "用户口令", "C40"},
    {"error_no", "", "C255"},
    {"error_info", "", "C255"},
    {"asset_prop", "资产属性", "C1"},
    {"product_flag", "", "C255"},
    {"message_flag", "", "C255"},
    {"tabconfirm_flag", "", "C255"},
    {"last_date", "", "C255"},
};

const FieldMatchUnit LOGIN_REQUEST_MATCH[] = {
    {"op_branch_no"},
    {"op_entrust_way"},
    {"op_station"},
    {"branch_no"},
    {"input_content"},
    {"account_content", "userName"},
    {"content_type"},
    {"password", "password"},
    {"password_type"},
    {"asset_prop"},
};

const FieldMatchUnit LOGIN_ANSWER_MATCH[] = {
    {"TradingDay"},
    {"LoginTime"},
    {"BrokerID", "client_name"},
    {"UserID", "client_id"},
    {"SystemName", "company_name"},
    {"FrontID"},
    {"SessionID"},
    {"MaxOrderRef"},
    {"SHFETime"},
    {"DCETime"},
    {"CZCETime"},
    {"FFEXTime"},
    {"InvestorID", "client_name"},
    {"MarginPriceType"},
    {"Algorithm"},
    {"AvailIncludeCloseProfit"},
};

// 338332, for "login"
const UfxFieldDef LOGIN_CONFIG_REQUEST[] = {
    {"op_branch_no", "操作分支机构", "N5", 'N'},
    {"op_entrust_way", "委托方式", "C1", 'N'},
    {"op_station", "站点地址", "C255", 'N'},
    {"branch_no", "分支机构", "N5", 'N'},
    {"client_id", "客户编号", "C18", 'N'},
    {"fund_account", "资产账户", "C18", 'N'},
    {"password", "密码", "C10", 'Y'},
    {"password_type", "用户口令", "C512", 'N'},
    {"user_token", "费用类别", "C512", 'N'},
};

const UfxFieldDef LOGIN_CONFIG_ANSWER[] = {
    {"config_no", "", "C255"},
    {"config_status", "", "C255"},
};

const FieldMatchUnit LOGIN_CONFIG_REQUEST_MATCH[] = {
    {"op_branch_no"},
    {"op_entrust_way"},
    {"op_station"},
    {"branch_no"},
    {"client_id"},
    {"fund_account", "userName"},
    {"password", "password"},
    {"password_type"},
    {"user_token"},
};

const FieldMatchUnit LOGIN_CONFIG_ANSWER_MATCH[] = {
    {"TradingDay"},
};

// 338202, for "order"
const UfxFieldDef ORDER_REQUEST[] = {
    {"user_token", "用户口令", "C512", 'N'},
    {"op_branch_no", "操作分支机构", "N5", 'Y'},
    {"op_entrust_way", "委托方式", "C1", 'N'},
    {"op_station", "站点地址", "C255", 'N'},
    {"branch_no", "分支机构", "N5", 'N'},
    {"client_id", "客户编号", "C18", 'Y'},
    {"fund_account", "资产账户", "C18", 'N'},
    {"password", "密码", "C10", 'Y'},
    {"futu_exch_type", "交易类别", "C4", 'N'},
    {"futures_account", "交易编码", "C12", 'N'},
    {"futu_code", "合约代码", "C30", 'N'},
    {"entrust_bs", "买卖方向", "C1", 'N'},
    {"futures_direction", "开平仓方向", "C1", 'N'},
    {"hedge_type", "投机/套保类型", "C1", 'N'},
    {"entrust_amount", "委托数量", "N10", 'N'},
    {"futu_entrust_price", "委托价格", "N12.6", 'N'},
    {"entrust_prop", "委托属性", "C3", 'Y'},
    {"entrust_occasion", "委托场景", "C32", 'N'},
    {"entrust_reference", "委托引用", "C20", 'N'},
};

const UfxFieldDef ORDER_ANSWER[] = {
    {"entrust_no", "委托编号", "N8"},
    {"entrust_reference", "委托引用", "C20"},
    {"session_no", "会话编号", "N10"},
    {"futu_exch_type", "交易类别", "C4"},
    {"futu_code", "证券代码", "C16"},
    {"entrust_bs", "买卖方向", "C1"},
    {"futures_direction", "开平仓方向", "C1"},
    {"hedge_type", "投机/套保类型", "C1"},
    {"entrust_amount", "委托数量", "N20.1"},
    {"futu_entrust_price", "委托价格", "N12.6"},
    {"entrust_prop", "委托属性", "C3"},
    {"entrust_status", "委托状态", "C1"},
    {"entrust_time", "委托时间", "N8"},
    {"futures_account", "交易编码", "C12"},
    {"entrust_type", "委托类别", "C1"},
    {"fund_account", "资产账户", "C18"},
    {"entrust_occasion", "委托场景", "C32"},
};

const FieldMatchUnit ORDER_REQUEST_MATCH[] = {
    {"user_token"},
    {"op_branch_no"},
    {"op_entrust_way"},
    {"op_station"},
    {"branch_no"},
    {"client_id"},
    {"fund_account", "userName"},
    {"password"},
    {"futu_exch_type", "ExchangeID", TRANSLATED},
    {"futures_account"},
    {"futu_code", "InstrumentID"},
    {"entrust_bs", "Direction", TRANSLATED},
    {"futures_direction", "OffsetFlag", TRANSLATED},
    {"hedge_type", "HedgeFlag", TRANSLATED},
    {"entrust_amount", "Volume"},
    {"futu_entrust_price", "Price"},
    {"entrust_prop", "OrderPriceType", TRANSLATED},
    {"entrust_occasion"},
    {"entrust_reference", "OrderRef"},
};

const FieldMatchUnit ORDER_ANSWER_MATCH[] = {
    {"OrderSysID"},
    {"SessionID"},
    {"FrontID"},
    {"RequestID"},
    {"OrderRef"},
};

// 338204, for "order"
const UfxFieldDef SPREAD_ORDER_REQUEST[] = {
    {"user_token", "用户口令", "C512", 'N'},
    {"op_branch_no", "操作分支机构", "N5", 'Y'},
    {"op_entrust_way", "委托方式", "C1", 'N'},
    {"op_station", "站点地址", "C255", 'N'},
    {"branch_no", "分支机构", "N5", 'N'},
    {"client_id", "客户编号", "C18", 'Y'},
    {"fund_account", "资产账户", "C18", 'N'},
    {"password", "密码", "C10", 'Y'},
    {"futures_account", "交易编码", "C12", 'N'},
    {"futu_exch_type", "交易类别", "C4", 'N'},
    {"futu_code", "合约代码", "C30", 'N'},
    {"entrust_bs", "买卖方向", "C1", 'N'},
    {"futures_direction", "开平仓方向", "C1", 'N'},
    {"hedge_type", "投机/套保类型", "C1", 'N'},
    {"futu_entrust_price", "委托价格", "N12.6", 'N'},
    {"entrust_amount", "委托数量", "N10", 'N'},
    {"spring_price", "止损价格", "N12.6", 'N'},
    {"time_condition", "有效期类型", "C1", 'N'},
    {"valid_date", "有效日期", "N8", 'N'},
    {"volume_condition", "成交量类型", "C1", 'N'},
    {"weave_type", "组合类型", "C1", 'N'},
    {"entrust_prop", "委托属性", "C3", 'Y'},
    {"second_code", "第二腿合约代码", "C30", 'N'},
    {"arbit_code", "套利合约号", "C30", 'N'},
    {"entrust_occasion", "委托场景", "C32", 'N'},
    {"entrust_reference", "委托引用", "C20", 'N'},
    {"fex_min_volume", "最小成交量", "C15", 'N'},
};

const UfxFieldDef SPREAD_ORDER_ANSWER[] = {
    {"entrust_no", "委托编号", "N8"},
    {"entrust_reference", "委托引用", "C20"},
    {"session_no", "会话编号", "N10"},
    {"futu_exch_type", "交易类别", "C4"},
    {"futu_code", "证券代码", "C16"},
    {"entrust_bs", "买卖方向", "C1"},
    {"futures_direction", "开平仓方向", "C1"},
    {"hedge_type", "投机/套保类型", "C1"},
    {"entrust_amount", "委托数量", "N20.1"},
    {"futu_entrust_price", "委托价格", "N12.6"},
    {"entrust_prop", "委托属性", "C3"},
    {"entrust_status", "委托状态", "C1"},
    {"entrust_time", "委托时间", "N8"},
    {"futures_account", "交易编码", "C12"},
    {"entrust_type", "委托类别", "C1"},
    {"time_condition", "有效期类型", "C1"},
    {"volume_condition", "成交量类型", "C1"},
    {"weave_type", "组合类型", "C1"},
    {"second_code", "第二腿合约代码", "C30"},
    {"arbit_code", "套利合约号", "C6"},
    {"fund_account", "资产账户", "C18"},
    {"entrust_occasion", "委托场景", "C32"},
};

const FieldMatchUnit SPREAD_ORDER_REQUEST_MATCH[] = {
    {"user_token"},
    {"op_branch_no"},
    {"op_entrust_way"},
    {"op_station"},
    {"branch_no"},
    {"client_id"},
    {"fund_account", "userName"},
    {"password"},
    {"futures_account"},
    {"futu_exch_type", "ExchangeID", TRANSLATED},
    {"futu_code"},
    {"entrust_bs", "Direction", TRANSLATED},
    {"futures_direction", "OffsetFlag", TRANSLATED},
    {"hedge_type", "HedgeFlag", TRANSLATED},
    {"futu_entrust_price", "Price"},
    {"entrust_amount", "Volume"},
    {"spring_price"},
    {"time_condition"},
    {"valid_date"},
    {"volume_condition"},
    {"weave_type"},
    {"entrust_prop"},
    {"second_code"},
    {"arbit_code"},
    {"entrust_occasion"},
    {"entrust_reference", "OrderRef"},
    {"fex_min_volume"},
};

const FieldMatchUnit SPREAD_ORDER_ANSWER_MATCH[] = {
    {"OrderSysID"},
    {"SessionID"},
    {"FrontID"},
    {"RequestID"},
    {"OrderRef"},
};

// 338217, for "cancel"
const UfxFieldDef CANCEL_REQUEST[] = {
    {"user_token", "用户口令", "C512", 'N'},
    {"op_branch_no", "操作分支机构", "N5", 'Y'},
    {"op_entrust_way", "委托方式", "C1", 'N'},
    {"op_station", "站点地址", "C255", 'N'},
    {"branch_no", "分支机构", "N5", 'N'},
    {"client_id", "客户编号", "C18", 'Y'},
    {"fund_account", "资产账户", "C18", 'N'},
    {"password", "密码", "C10", 'Y'},
    {"futu_exch_type", "交易类别", "C4", 'N'},
    {"entrust_no", "委托编号", "N3", 'Y'},
    {"confirm_id", "主场单号", "C23", 'N'},
    {"session_no", "会话编号", "N8", 'N'},
    {"entrust_occasion", "委托场景", "C1", 'N'},
    {"entrust_reference", "资产账户", "C30", 'N'},
    {"withdraw_reference", "撤单引用", "C32", 'N'},
};

const UfxFieldDef CANCEL_ANSWER[] = {
    {"session_no", "会话编号", "N10"},
    {"entrust_no", "委托编号", "N8"},
    {"entrust_reference", "委托引用", "C20"},
    {"withdraw_reference", "撤单引用", "C32"},
    {"futu_exch_type", "交易类别", "C4"},
    {"confirm_id", "主场单号", "C23"},
    {"futu_code", "证券代码", "C16"},
    {"withdraw_amount", "", "C255"},
    {"entrust_status", "委托状态", "C1"},
    {"entrust_time", "委托时间", "N8"},
    {"entrust_occasion", "委托场景", "C32"},
};

const FieldMatchUnit CANCEL_REQUEST_MATCH[] = {
    {"user_token"},
    {"op_branch_no"},
    {"op_entrust_way"},
    {"op_station"},
    {"branch_no"},
    {"client_id"},
    {"fund_account", "userName"},
    {"password"},
    {"futu_exch_type", "ExchangeID"},
    {"entrust_no", "OrderSysID"},
    {"confirm_id"},
    {"session_no", "SessionID"},
    {"entrust_occasion"},
    {"entrust_reference"},
    {"withdraw_reference"},
};

const FieldMatchUnit CANCEL_ANSWER_MATCH[] = {
    {"OrderSysID"},
    {"SessionID", "session_no"},
    {"FrontID"},
    {"RequestID"},
    {"OrderRef", "entrust_no"},
};

// 620001, for "subscribe"
const UfxFieldDef SUBSCRIBE_REQUEST[] = {
    {"op_branch_no", "操作分支机构", "N5", 'N'},
    {"op_entrust_way", "委托方式", "C1", 'N'},
    {"op_station", "站点地址", "C255", 'N'},
    {"branch_no", "分支机构", "N5", 'N'},
    {"client_id", "客户编号", "C18", 'N'},
    {"password", "密码", "C10", 'N'},
    {"user_token", "用户口令", "C512", 'N'},
    {"issue_type", "发布类型", "N10", 'Y'},
    {"fund_account", "资产账户", "C18", 'N'},
    {"position_str", "定位串", "C32", 'N'},
    {"noreport_flag", "订阅未报主推", "C1", 'N', '1'},
};

const UfxFieldDef SUBSCRIBE_ANSWER[] = {
    {"sub_type", "", "C255"},
    {"req_action", "", "C255"},
    {"content", "公告内容", "C2000"},
    {"message", "", "C255"},
};

const FieldMatchUnit SUBSCRIBE_REQUEST_MATCH[] = {
    {"op_branch_no"},
    {"op_entrust_way"},
    {"op_station"},
    {"branch_no"},
    {"client_id"},
    {"password"},
    {"user_token"},
    {"issue_type"},
    {"fund_account"},
    {"position_str"},
    {"noreport_flag"},
};

const FieldMatchUnit SUBSCRIBE_ANSWER_MATCH[] = {
    {"SubscType"},
};
// clang-format on

} // namespace broker::ufx
