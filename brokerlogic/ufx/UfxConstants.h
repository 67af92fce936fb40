#pragma once

namespace broker::ufx {

inline constexpr int UFX_ORDER = 338202;
inline constexpr int UFX_SPREAD_ORDER = 338204;
inline constexpr int UFX_TRADE_PUSH = 620002;
inline constexpr int UFX_TRADE_AS_ORDER_PUSH = 620004;

/// The host's `HedgeFlag` of an order for a spread, which has two legs.
inline constexpr char HEDGE_FLAG_SPREAD = '2';

inline constexpr char UFX_EXCH_CFFEX[] = "F4";
inline constexpr char UFX_EXCH_CZCE[] = "F1";
inline constexpr char UFX_EXCH_DCE[] = "F2";
inline constexpr char UFX_EXCH_SHFE[] = "F3";

inline constexpr char UFX_PROP_SPREAD_DCE[] = "F0";
inline constexpr char UFX_PROP_SPREAD_CZCE[] = "FA";
inline constexpr char UFX_PROP_PRICE_TYPE_2[] = "F0";
inline constexpr char UFX_PROP_PRICE_TYPE_1[] = "F1";

inline constexpr char UFX_POSITION_FIELD[] = "position_str";
inline constexpr char UFX_REQUEST_NUM_FIELD[] = "request_num";
inline constexpr int UFX_PAGE_SIZE = 1000;

/// The counter knows neither fronts nor the host's sessions, so every `FrontID` and `SessionID` is this.
inline constexpr int FIXED_FRONT_AND_SESSION_ID = 1;

} // namespace broker::ufx
