#pragma once

#include "Protocol/uni_func.h"

namespace broker::futures {

/// The push messages. The host sees a name's number as `push_type`.
inline constexpr std::string_view PUSH_ORDER = "1";
inline constexpr std::string_view PUSH_TRADE = "2";
inline constexpr std::string_view PUSH_ORDER_REFUSED = "4";
inline constexpr std::string_view PUSH_CANCEL_REFUSED = "5";

inline constexpr std::string_view FUNC_ORDER = "order";
inline constexpr std::string_view FUNC_CANCEL = "cancel";
inline constexpr std::string_view FUNC_SUBSCRIBE = "subscribe";
inline constexpr std::string_view FUNC_QUERY_ORDER = "queryOrder";
inline constexpr std::string_view FUNC_QUERY_POSITION_DETAIL = "queryPositionDetail";
inline constexpr std::string_view FUNC_QUERY_COMBINE_POSITION = "queryCombinePosition";
inline constexpr std::string_view FUNC_QUERY_SETTLEMENT_INFO = "querySettlementInfo";

/// Every function that a host client may call, and every push message.
extern const uni_func UNI_FUNCS[23];

} // namespace broker::futures
