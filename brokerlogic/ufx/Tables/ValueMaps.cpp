#include "Tables/UfxTables.h"
#include "UfxConstants.h"

namespace broker::ufx {
namespace {

// A pair is found only by a value of the same held type.
// clang-format off
const utils::SwapValuePair EXCHANGE_TO_COUNTER[] = {
    {std::string("SHFE"), std::string(UFX_EXCH_SHFE)},
    {std::string("CZCE"), std::string(UFX_EXCH_CZCE)},
    {std::string("CFFEX"), std::string(UFX_EXCH_CFFEX)},
    {std::string("DCE"), std::string(UFX_EXCH_DCE)},
};

const utils::SwapValuePair EXCHANGE_TO_HOST[] = {
    {std::string(UFX_EXCH_SHFE), std::string("SHFE")},
    {std::string(UFX_EXCH_CZCE), std::string("CZCE")},
    {std::string(UFX_EXCH_CFFEX), std::string("CFFEX")},
    {std::string(UFX_EXCH_DCE), std::string("DCE")},
};

const utils::SwapValuePair ORDER_STATUS_TO_HOST[] = {
    {'0', 'b'},
    {'2', 'c'},
    {'6', '5'},
    {'7', '1'},
    {'8', '0'},
    {'5', '5'},
    {'3', '4'},
    {'U', '5'},
    {'1', 'b'},
};

const utils::SwapValuePair DIRECTION_TO_COUNTER[] = {
    {'0', '1'},
    {'1', '2'},
};

const utils::SwapValuePair DIRECTION_TO_HOST[] = {
    {'1', '0'},
    {'2', '1'},
};

const utils::SwapValuePair COMB_OFFSET_TO_HOST[] = {
    {'1', std::string("0")},
    {'2', std::string("1")},
    {'4', std::string("3")},
};

const utils::SwapValuePair OFFSET_TO_HOST[] = {
    {'1', '0'},
    {'2', '1'},
    {'4', '3'},
};

const utils::SwapValuePair OFFSET_TO_COUNTER[] = {
    {'0', '1'},
    {'1', '2'},
    {'3', '4'},
};

const utils::SwapValuePair HEDGE_TO_COUNTER[] = {
    {'1', '0'},
    {'2', '2'},
    {'3', '1'},
};

const utils::SwapValuePair HEDGE_TO_HOST[] = {
    {'0', '1'},
    {'2', '2'},
    {'1', '3'},
};

const utils::SwapValuePair PRICE_TYPE_TO_COUNTER[] = {
    {'2', std::string(UFX_PROP_PRICE_TYPE_2)},
    {'1', std::string(UFX_PROP_PRICE_TYPE_1)},
};

const utils::SwapValuePair PRICE_TYPE_TO_HOST[] = {
    {std::string(UFX_PROP_PRICE_TYPE_2), '2'},
    {std::string(UFX_PROP_PRICE_TYPE_1), '1'},
};

const utils::SwapValuePair LEG_TO_HOST[] = {
    {1, 0},
    {2, 1},
};

} // namespace

// A request field's value at step 1 (match), and an answer field's, go through the map of its row's two fields.
const utils::SwapMapDef UFX_SWAP_TABLE[] = {
    {"ExchangeID", "futu_exch_type", EXCHANGE_TO_COUNTER},
    {"futu_exch_type", "ExchangeID", EXCHANGE_TO_HOST},
    {"entrust_status", "OrderStatus", ORDER_STATUS_TO_HOST},
    {"Direction", "entrust_bs", DIRECTION_TO_COUNTER},
    {"entrust_bs", "Direction", DIRECTION_TO_HOST},
    {"futures_direction", "CombOffsetFlag", COMB_OFFSET_TO_HOST},
    {"futures_direction", "OffsetFlag", OFFSET_TO_HOST},
    {"OffsetFlag", "futures_direction", OFFSET_TO_COUNTER},
    {"HedgeFlag", "hedge_type", HEDGE_TO_COUNTER},
    {"hedge_type", "HedgeFlag", HEDGE_TO_HOST},
    {"OrderPriceType", "entrust_prop", PRICE_TYPE_TO_COUNTER},
    {"entrust_prop", "OrderPriceType", PRICE_TYPE_TO_HOST},
    {"futuleg_no", "LegID", LEG_TO_HOST},
};
// clang-format on

} // namespace broker::ufx
