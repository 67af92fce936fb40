#pragma once

#include "Tables/MatchRow.h"
#include "Tables/UfxTables.h"

// For each function: its fields (name, label, type code, required flag, default), and its matches (destination,
// source). A request is filled in the order of its fields, and the spread rules rely on that order.
namespace broker::ufx {

extern const UfxFieldDef LOGIN_REQUEST[10];
extern const UfxFieldDef LOGIN_ANSWER[27];
extern const FieldMatchUnit LOGIN_REQUEST_MATCH[10];
extern const FieldMatchUnit LOGIN_ANSWER_MATCH[16];

extern const UfxFieldDef LOGIN_CONFIG_REQUEST[9];
extern const UfxFieldDef LOGIN_CONFIG_ANSWER[2];
extern const FieldMatchUnit LOGIN_CONFIG_REQUEST_MATCH[9];
extern const FieldMatchUnit LOGIN_CONFIG_ANSWER_MATCH[1];

extern const UfxFieldDef ORDER_REQUEST[19];
extern const UfxFieldDef ORDER_ANSWER[17];
extern const FieldMatchUnit ORDER_REQUEST_MATCH[19];
extern const FieldMatchUnit ORDER_ANSWER_MATCH[5];

extern const UfxFieldDef SPREAD_ORDER_REQUEST[27];
extern const UfxFieldDef SPREAD_ORDER_ANSWER[22];
extern const FieldMatchUnit SPREAD_ORDER_REQUEST_MATCH[27];
extern const FieldMatchUnit SPREAD_ORDER_ANSWER_MATCH[5];

extern const UfxFieldDef CANCEL_REQUEST[15];
extern const UfxFieldDef CANCEL_ANSWER[11];
extern const FieldMatchUnit CANCEL_REQUEST_MATCH[15];
extern const FieldMatchUnit CANCEL_ANSWER_MATCH[5];

extern const UfxFieldDef SUBSCRIBE_REQUEST[11];
extern const UfxFieldDef SUBSCRIBE_ANSWER[4];
extern const FieldMatchUnit SUBSCRIBE_REQUEST_MATCH[11];
extern const FieldMatchUnit SUBSCRIBE_ANSWER_MATCH[1];

extern const UfxFieldDef ORDER_PUSH_ANSWER[40];
extern const MatchRow ORDER_FIELDS_MATCH[55];
extern const std::array<FieldMatchUnit, 55> ORDER_PUSH_ANSWER_MATCH;

extern const std::array<FieldMatchUnit, 55> TRADE_AS_ORDER_PUSH_ANSWER_MATCH;

extern const UfxFieldDef TRADE_PUSH_ANSWER[44];
extern const FieldMatchUnit TRADE_PUSH_ANSWER_MATCH[31];

extern const FieldMatchUnit REFUSAL_PUSH_ANSWER_MATCH[6];

extern const UfxFieldDef ACCOUNT_REQUEST[9];
extern const UfxFieldDef ACCOUNT_ANSWER[33];
extern const FieldMatchUnit ACCOUNT_REQUEST_MATCH[9];
extern const FieldMatchUnit ACCOUNT_ANSWER_MATCH[30];

extern const UfxFieldDef ORDER_QUERY_REQUEST[19];
extern const UfxFieldDef ORDER_QUERY_ANSWER[42];
extern const FieldMatchUnit ORDER_QUERY_REQUEST_MATCH[19];
extern const std::array<FieldMatchUnit, 55> ORDER_QUERY_ANSWER_MATCH;

extern const UfxFieldDef TRADE_QUERY_REQUEST[18];
extern const UfxFieldDef TRADE_QUERY_ANSWER[28];
extern const FieldMatchUnit TRADE_QUERY_REQUEST_MATCH[18];
extern const FieldMatchUnit TRADE_QUERY_ANSWER_MATCH[31];

extern const UfxFieldDef POSITION_REQUEST[18];
extern const UfxFieldDef POSITION_ANSWER[25];
extern const FieldMatchUnit POSITION_REQUEST_MATCH[18];
extern const FieldMatchUnit POSITION_ANSWER_MATCH[40];

extern const UfxFieldDef POSITION_DETAIL_REQUEST[15];
extern const UfxFieldDef POSITION_DETAIL_ANSWER[45];
extern const FieldMatchUnit POSITION_DETAIL_REQUEST_MATCH[15];
extern const FieldMatchUnit POSITION_DETAIL_ANSWER_MATCH[26];

extern const FieldMatchUnit COMBINE_POSITION_ANSWER_MATCH[20];

extern const UfxFieldDef INSTRUMENT_REQUEST[13];
extern const UfxFieldDef INSTRUMENT_ANSWER[30];
extern const FieldMatchUnit INSTRUMENT_REQUEST_MATCH[13];
extern const FieldMatchUnit INSTRUMENT_ANSWER_MATCH[3];

extern const UfxFieldDef MARGIN_RATE_REQUEST[15];
extern const UfxFieldDef MARGIN_RATE_ANSWER[9];
extern const FieldMatchUnit MARGIN_RATE_REQUEST_MATCH[15];
extern const FieldMatchUnit MARGIN_RATE_ANSWER_MATCH[9];

extern const UfxFieldDef COMMISSION_RATE_REQUEST[15];
extern const UfxFieldDef COMMISSION_RATE_ANSWER[12];
extern const FieldMatchUnit COMMISSION_RATE_REQUEST_MATCH[15];
extern const FieldMatchUnit COMMISSION_RATE_ANSWER_MATCH[10];

extern const UfxFieldDef SETTLEMENT_REQUEST[13];
extern const UfxFieldDef SETTLEMENT_ANSWER[2];
extern const FieldMatchUnit SETTLEMENT_REQUEST_MATCH[13];
extern const FieldMatchUnit SETTLEMENT_ANSWER_MATCH[6];

} // namespace broker::ufx
