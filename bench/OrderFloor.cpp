/*
 * Writes the agent's order document with libbson calls and little else. orderFloor reads the
 * host's parameters into an Order of views and numbers, then writes the header fields and the
 * `param` array. Field names, types and order are fixed here and have to match the module's
 * document byte for byte, as the measurement compares the two.
 */
#include "OrderFloor.h"

#include "Samples.h"
#include "UfxConstants.h"

namespace bench {
namespace {

constexpr int PRICE_DECIMALS = 3;

// The views point into the parameters' bytes, which have to outlive it. A field that is absent
// stays empty or 0.
struct Order {
    std::string_view instrument, exchange, reference;
    int direction = 0, offset = 0, hedge = 0, priceType = 0, volume = 0;
    double price = 0;
};

struct Param {
    std::string_view name, type, value;
};

// One pass in whatever order the fields come; unknown names are skipped. The value is read by name
// and not by type, so Volume must be an int32 and Price a double.
Order readOrder(std::string_view params) {
    Order order;
    for (bson_iter_t iter = plain::walk(params); bson_iter_next(&iter);) {
        const std::string_view name(bson_iter_key(&iter), bson_iter_key_len(&iter));
        const bson_value_t& field = *bson_iter_value(&iter);
        if (name == "InstrumentID")
            order.instrument = plain::textOf(field);
        else if (name == "ExchangeID")
            order.exchange = plain::textOf(field);
        else if (name == "OrderRef")
            order.reference = plain::textOf(field);
        else if (name == "Direction")
            order.direction = field.value.v_int32;
        else if (name == "OffsetFlag")
            order.offset = field.value.v_int32;
        else if (name == "HedgeFlag")
            order.hedge = field.value.v_int32;
        else if (name == "OrderPriceType")
            order.priceType = field.value.v_int32;
        else if (name == "Volume")
            order.volume = field.value.v_int32;
        else if (name == "Price")
            order.price = field.value.v_double;
    }
    return order;
}

void writeHeader(bson_t* out) {
    plain::append(out, "func", "order");
    plain::append(out, "client_tag", ACCOUNT);
    BSON_APPEND_BOOL(out, "is_query", false);
    BSON_APPEND_BOOL(out, "is_multi", false);
    plain::append(out, "func_no", broker::ufx::UFX_ORDER);
    plain::append(out, "func_type", 0);
}

void writeParams(bson_t* array, const Order& order) {
    // Named locals, because the Params below only view their text and need it until the loop ends.
    // A price of 3500.5 becomes "3500.500".
    const plain::Digits branch(BRANCH), volume(order.volume),
        price(order.price, std::chars_format::fixed, PRICE_DECIMALS);
    // The host's flags are character codes held as integers: a Direction of 48, which is '0',
    // gives "1", and any other value gives "2".
    const Param params[] = {
        {"branch_no", "N5", branch},
        {"client_id", "C18", CLIENT_ID},
        {"entrust_amount", "N10", volume},
        {"entrust_bs", "C1", order.direction == '0' ? "1" : "2"},
        {"entrust_occasion", "C32", ""},
        {"entrust_prop", "C3", order.priceType == '2' ? "F0" : "F1"},
        {"entrust_reference", "C20", order.reference},
        {"fund_account", "C18", ACCOUNT},
        {"futu_code", "C30", order.instrument},
        {"futu_entrust_price", "N12.6", price},
        {"futu_exch_type", "C4", order.exchange == "SHFE" ? "F3" : "F2"},
        {"futures_account", "C12", ""},
        {"futures_direction", "C1", order.offset == '0' ? "1" : "2"},
        {"hedge_type", "C1", order.hedge == '1' ? "0" : "1"},
        {"op_branch_no", "N5", branch},
        {"op_entrust_way", "C1", ""},
        {"op_station", "C255", STATION},
        {"password", "C10", PASSWORD},
        {"user_token", "C512", ""},
    };
    std::uint32_t index = 0;
    for (const Param& param : params) {
        bson_t item;
        plain::beginItem(array, index++, &item);
        plain::append(&item, "name", param.name);
        plain::append(&item, "type", param.type);
        plain::append(&item, "value", param.value);
        // Closes the item before the array is written to again, as libbson requires.
        bson_append_document_end(array, &item);
    }
}

} // namespace

plain::Document orderFloor(std::string_view params) {
    plain::Document out = plain::newDocument();
    writeHeader(out.get());
    bson_t array;
    BSON_APPEND_ARRAY_BEGIN(out.get(), "param", &array);
    writeParams(&array, readOrder(params));
    bson_append_array_end(out.get(), &array);
    return out;
}

} // namespace bench
