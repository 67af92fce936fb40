#include "AnswerFields.h"

namespace broker::futures {

// clang-format off
const uni_field LOGIN_FIELDS[] = {
    {"TradingDay", "交易日", UNI_STRING, UNI_OPTIONAL},
    {"LoginTime", "登录成功时间", UNI_INT, UNI_OPTIONAL},
    {"BrokerID", "经纪公司代码", UNI_STRING, UNI_OPTIONAL},
    {"UserID", "用户代码", UNI_STRING, UNI_OPTIONAL},
    {"SystemName", "交易系统名称", UNI_STRING, UNI_OPTIONAL},
    {"FrontID", "前置编号", UNI_INT, UNI_OPTIONAL},
    {"SessionID", "会话编号", UNI_INT, UNI_OPTIONAL},
    {"MaxOrderRef", "最大报单引用", UNI_STRING, UNI_OPTIONAL},
    {"SHFETime", "上期所时间", UNI_STRING, UNI_OPTIONAL},
    {"DCETime", "大商所时间", UNI_STRING, UNI_OPTIONAL},
    {"CZCETime", "郑商所时间", UNI_STRING, UNI_OPTIONAL},
    {"FFEXTime", "中金所时间", UNI_STRING, UNI_OPTIONAL},
    {"InvestorID", "投资者代码", UNI_STRING, UNI_OPTIONAL},
    {"MarginPriceType", "保证金价格类型", UNI_CHAR, UNI_OPTIONAL},
    {"Algorithm", "盈亏算法", UNI_CHAR, UNI_OPTIONAL},
    {"AvailIncludeCloseProfit", "可用是否包含平仓盈利", UNI_CHAR, UNI_OPTIONAL},
};

const uni_field ORDER_ANSWER_FIELDS[] = {
    {"SessionID", "会话ID", UNI_INT, UNI_REQUIRED},
    {"FrontID", "前置编号", UNI_INT, UNI_REQUIRED},
    {"RequestID", "请求编号", UNI_INT, UNI_REQUIRED},
    {"OrderRef", "报单引用", UNI_STRING, UNI_REQUIRED},
};

const uni_field CANCEL_ANSWER_FIELDS[] = {
    {"OrderSysID", "委托编号", UNI_STRING, UNI_OPTIONAL},
    {"SessionID", "会话ID", UNI_INT, UNI_REQUIRED},
    {"FrontID", "前置编号", UNI_INT, UNI_REQUIRED},
    {"RequestID", "请求编号", UNI_INT, UNI_REQUIRED},
    {"OrderRef", "报单引用", UNI_STRING, UNI_REQUIRED},
};

const uni_field CANCEL_REFUSAL_FIELDS[] = {
    {"ErrorID", "错误代码", UNI_INT, UNI_REQUIRED},
    {"ErrorMsg", "错误信息", UNI_STRING, UNI_REQUIRED},
    {"SessionID", "会话ID", UNI_INT, UNI_REQUIRED},
    {"FrontID", "前置编号", UNI_INT, UNI_REQUIRED},
    {"RequestID", "请求编号", UNI_INT, UNI_REQUIRED},
    {"OrderRef", "报单引用", UNI_STRING, UNI_REQUIRED},
};
// clang-format on

} // namespace broker::futures
