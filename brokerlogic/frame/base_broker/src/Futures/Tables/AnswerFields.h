#pragma once

#include "Protocol/uni_field.h"

// The fields of the answers and push messages: name, label, type, required flag and default.
namespace broker::futures {

extern const uni_field LOGIN_FIELDS[16];
extern const uni_field ORDER_ANSWER_FIELDS[4];
extern const uni_field CANCEL_ANSWER_FIELDS[5];
extern const uni_field CANCEL_REFUSAL_FIELDS[6];

extern const uni_field ACCOUNT_FIELDS[30];
extern const uni_field COMBINED_POSITION_FIELDS[20];
extern const uni_field COMMISSION_RATE_FIELDS[10];
extern const uni_field EXCHANGE_FIELDS[1];
extern const uni_field INSTRUMENT_FIELDS[3];
extern const uni_field INVESTOR_FIELDS[12];
extern const uni_field INSTRUMENT_MARGIN_RATE_FIELDS[9];
extern const uni_field OPTION_MARGIN_RATE_FIELDS[3];

extern const uni_field ORDER_FIELDS[55];
extern const uni_field TRADE_FIELDS[31];

extern const uni_field POSITION_FIELDS[40];
extern const uni_field POSITION_DETAIL_FIELDS[26];
extern const uni_field QUOTE_FIELDS[44];
extern const uni_field SETTLEMENT_FIELDS[6];
extern const uni_field SUBSCRIPTION_FIELDS[1];

} // namespace broker::futures
