/*
 * Plays both neighbours of the broker module, the host through `client` and the counter's agent
 * through `agent`, and checks how orders, cancels and pushes are turned from one side's form into
 * the other's. A request goes out with order() or ask(), agentSees() takes the call that reaches
 * the agent, and reply(), refuse() or a hand-built frame answers it under that call's number. The
 * host's side is then read with answer() for the reply and report() for pushes. Reads follow the
 * order of sending, so a test shows that a refused request never left by sending a good one after
 * it, which the agent must see next.
 */
#include <ctime>

#include "Conversation.h"
#include "utils/Date.h"

namespace test {
namespace {

// The values are JSON source text, so a string carries its own quotes and a bare number stays a
// number. Direction, OffsetFlag, HedgeFlag and OrderPriceType are character codes: 48 is '0', 51
// is '3', 49 is '1' and 50 is '2'. Many tests rely on these defaults, such as SHFE where no
// exchange is given, so a change here reaches far.
const std::pair<std::string, std::string> GOOD_ORDER[] = {
    {"ExchangeID", "'SHFE'"}, {"InstrumentID", "'rb2705'"}, {"Direction", "48"}, {"OffsetFlag", "51"},
    {"HedgeFlag", "49"},      {"OrderPriceType", "50"},     {"Volume", "3"},     {"Price", "4512.5"},
};

/// The fields of an order that has 4 of its 10 lots filled, as the counter pushes them.
const std::string PARTLY_FILLED =
    "'entrust_no': 12, 'futures_direction': '4', 'entrust_status': '7', 'entrust_amount': 10.0,"
    "'total_business_amount': '4', 'futu_business_price': 4512.5, 'business_amount': 4.0, 'arbit_code': ' '";
/// A pushed record that carries the order's dates and times.
const std::string ORDER_RECORD =
    "{'entrust_no': 12, 'fund_account': 'f1', 'futures_account': 't1', 'init_date': 20200102,"
    "'entrust_time': 93000, 'business_time': 101500}";

// Each test starts after the login, so the first call that it takes from the agent is one that it
// caused itself.
class Trading : public Conversation {
protected:
    void SetUp() override {
        Conversation::SetUp();
        logIn();
    }

    /// Of two fields with one name the first counts, so `fields` override the rest.
    void order(const std::string& fields) { orderWith(fields, ""); }

    /// A good order with `fields`, and without the field named `leftOut`.
    void orderWith(const std::string& fields, const std::string& leftOut) { ask("order", goodOrder(fields, leftOut)); }

    // Returns the fields without braces, so that callers can wrap them or put others in front. The
    // caller's `fields` stay first and the defaults are appended, so "'Volume': 2" yields
    // "'Volume': 2, 'ExchangeID': 'SHFE', ..." with the later 'Volume': 3 outranked. `leftOut`
    // removes only the default and not a field of that name within `fields`. `fields` must not end
    // in a comma, as the separator is added here.
    static std::string goodOrder(std::string fields, const std::string& leftOut = "") {
        for (const auto& [name, value] : GOOD_ORDER)
            if (name != leftOut)
                fields += (fields.empty() ? "'" : ", '") + name + "': " + value;
        return fields;
    }

    /// A good order whose contract code is these bytes, which JSON cannot write.
    void orderCoded(std::string_view code) {
        // The raw code is appended before the good order's fields, so it comes ahead of their
        // 'rb2705' and is the one that counts. The frame takes the next number from the shared
        // `seq`, because it is sent without ask().
        bson::BSONObjBuilder params;
        params.append("InstrumentID", code).appendFields(doc("{" + goodOrder("") + "}"));
        client.send(net::Frame::call(++seq, "order", params.obj()));
    }

    // Takes exactly one answer, so it must be called once for each refused request, before the
    // next answer is read. It shows only what the host was told; that nothing went to the agent is
    // for a later agentSees() to show. In the loops, the streamed field tells which case failed.
    void expectRefused(const std::string& field) {
        const auto refusal = answer();
        EXPECT_THAT(refusal, Has("{'ErrorID': 1003}")) << field;
        EXPECT_THAT(textAt(refusal, "ErrorMsg"), testing::HasSubstr("[" + field + "]"));
    }
};

// Direction 48 becomes entrust_bs '1', OffsetFlag 51 futures_direction '4', HedgeFlag 49
// hedge_type '0' and OrderPriceType 50 entrust_prop 'F0'. The price 4512.5 is written with three
// decimals. Of MachineInfo, the port is dropped and the dashes of the MAC address become colons.
TEST_F(Trading, PlacesAnOrder) {
    order("'OrderRef': '7', 'MachineInfo': '10.0.0.1:80|00-1A-2B-3C-4D-5E'");
    reply(agentSees(338202,
                    "'futu_exch_type': 'F3', 'futu_code': 'rb2705', 'entrust_bs': '1', 'futures_direction': '4',"
                    "'hedge_type': '0', 'entrust_amount': '3', 'futu_entrust_price': '4512.500', 'entrust_prop': 'F0',"
                    "'entrust_reference': '7', 'password': 'hush', 'op_station': '10.0.0.1,00:1A:2B:3C:4D:5E'"),
          "{'entrust_no': 12}");
    // OrderRef and RequestID now carry the counter's entrust_no, 12, and no longer the host's own
    // reference, 7.
    EXPECT_THAT(answer().getObject("content"), Is("{'FrontID': 1, 'OrderRef': '12', 'RequestID': 12, 'SessionID': 1}"));
}

// The blanks around the order number are trimmed before it is sent. With no MachineInfo in the
// request, op_station is 'desk'.
TEST_F(Trading, CancelsAnOrder) {
    ask("cancel", "'OrderSysID': ' 12 ', 'ExchangeID': 'SHFE'");
    reply(agentSees(338217, "'entrust_no': '12', 'futu_exch_type': 'F3', 'op_station': 'desk'"),
          "{'entrust_no': 12, 'session_no': 5}");
    // SessionID is the session_no of the counter's answer, 5, where the answer to an order has 1.
    EXPECT_THAT(answer(), Has("{'content': {'OrderSysID': '12', 'SessionID': 5}}"));
}

// With HedgeFlag 50 these orders go to function 338204, where plain ones go to 338202. The code is
// cut at the '&' into two legs, and the price of a spread may be negative.
TEST_F(Trading, SpreadOrdersFollowTheirExchange) {
    order("'HedgeFlag': 50, 'ExchangeID': 'DCE', 'InstrumentID': 'SP m1&m2', 'Price': -12.5");
    agentSees(338204,
              "'futu_code': 'm1', 'second_code': 'm2', 'arbit_code': 'm1&m2', 'entrust_prop': 'F0',"
              "'time_condition': '3', 'weave_type': '1', 'futu_entrust_price': '-12.500'");
    // The same kind of order takes other codes on CZCE than on DCE: entrust_prop 'FA' for 'F0',
    // and an empty time_condition for '3'.
    order("'HedgeFlag': 50, 'ExchangeID': 'CZCE', 'InstrumentID': 'IPS a&b'");
    agentSees(338204, "'entrust_prop': 'FA', 'time_condition': '', 'weave_type': '8'");
    order("'HedgeFlag': 50, 'ExchangeID': 'CZCE', 'InstrumentID': 'SPDIPS a&b'");
    agentSees(338204, "'futu_code': 'a', 'second_code': 'b', 'arbit_code': 'a&b', 'weave_type': '7'");
}

// No exchange is given, so the good order's SHFE applies. The refusal names the counter's field
// entrust_prop, as it is the one left without a value.
TEST_F(Trading, SpreadOrderOnAnExchangeWithoutSpreadCodesIsRefused) {
    order("'HedgeFlag': 50, 'InstrumentID': 'SP a&b'");
    EXPECT_THAT(textAt(answer(), "ErrorMsg"), testing::HasSubstr("none value of field [entrust_prop]"));
}

TEST_F(Trading, OrdersWithoutWhatTheyCannotGoWithoutAreNeverSent) {
    // The value is JSON text, which keeps a missing field (nullptr) apart from one that is present
    // and null ("null"). Both must be refused.
    const struct {
        const char* field;
        const char* value; ///< none: the field is left out
    } cases[] = {
        // clang-format off
        {"InstrumentID", nullptr}, {"InstrumentID", "null"}, {"InstrumentID", "' '"},
        {"Direction", nullptr}, {"Direction", "88"}, {"Direction", "null"}, {"Direction", "{}"},
        {"OffsetFlag", nullptr}, {"OffsetFlag", "88"},
        {"HedgeFlag", nullptr}, {"HedgeFlag", "88"},
        {"OrderPriceType", nullptr}, {"OrderPriceType", "57"},
        {"Price", nullptr}, {"Price", "null"}, {"Price", "{}"}, {"Price", "[1]"},
        {"Volume", nullptr}, {"Volume", "null"}, {"Volume", "{}"}, {"Volume", "0"},
        {"Volume", "2.6"}, {"Volume", "'1.5'"}, {"Volume", "0.4"}, {"Volume", "-1"},
        // clang-format on
    };
    for (const auto& bad : cases) {
        // The field is also named as the one to leave out, so the good order's value does not
        // stand behind the bad one. With nullptr the text is empty, and the order lacks the field
        // altogether.
        orderWith(bad.value ? "'" + std::string(bad.field) + "': " + bad.value : "", bad.field);
        expectRefused(bad.field);
    }
    // An OrderRef alone does not tell which order to cancel. The second text ends in a comma
    // because the OrderRef is joined on behind it.
    for (const char* orderSysId : {"", "'OrderSysID': null, "}) {
        ask("cancel", orderSysId + std::string("'OrderRef': '1'"));
        expectRefused("OrderSysID");
    }

    // Had any of them gone out, the agent would see it first.
    order("'OrderRef': '2', 'Volume': 2.0");
    agentSees(338202, "'entrust_reference': '2', 'entrust_amount': '2'");
}

TEST_F(Trading, ContractCodesThatACounterWouldReadOtherwiseAreNeverSent) {
    // The backslashes are doubled so that the JSON reader makes the character and not the C++
    // compiler. For NUL this is essential, as a real zero byte would end the `const char*`. The
    // last entry has no quotes: it is a boolean and not a text.
    for (const char* code :
         {// controls: C0, DEL and C1
          "'\\t'", "'\\n'", "'\\u0000'", "'rb\\u00002705'", "'rb\\u007f'", "'rb\\u00852705'", "'rb\\u00802705'",
          "'rb2705\\u009f'",
          // white space of any width, the blank included, and line and paragraph separators
          "'\\u3000'", "'\\u00a0 \\u2003'", "'rb2705 '", "' rb2705'", "'螺纹 rb2705'", "'rb2705\\u3000'",
          "'rb\\u00a02705'", "'rb\\u20282705'", "'rb2705\\u2029'",
          // formatting: zero widths, joiners, marks and isolates of direction, a soft hyphen, a byte order mark
          "'rb2705\\u200b'", "'\\ufeffrb2705'", "'rb\\u200f2705'", "'rb\\u20602705'", "'rb\\u2064'", "'rb\\u180e2705'",
          "'rb\\u00ad2705'", "'rb2705\\u202e'", "'\\u2066rb2705'", "'rb\\u061c2705'",
          // variation selectors, the combining grapheme joiner and Hangul fillers, which are marks and letters
          "'rb2705\\ufe0f'", "'rb\\u180b2705'", "'rb\\u034f2705'", "'\\u3164'", "'rb\\u115f'", "'rb\\uffa0'",
          // private use, and what Unicode has not assigned
          "'rb\\ue000'", "'rb\\u0378'", "'rb\\uffff'", "true"}) {
        order("'InstrumentID': " + std::string(code));
        expectRefused("InstrumentID");
    }
    // Not UTF-8: overlong forms of NUL and of a blank (which a GBK counter reads as a character of its own), a cut
    // sequence, a surrogate, a byte that begins none, and a code point past U+10FFFF. Then a variation selector and a
    // character of private use past U+FFFF.
    for (const char* code : {"rb\xc0\x80", "rb\xc0\xa0", "rb\xe8\x9e", "\xe8", "rb\xed\xa0\x80", "rb\xff",
                             "\xf4\x90\x80\x80", "rb2705\xf3\xa0\x84\x80", "rb\xf4\x8f\xbf\xbf"}) {
        // None of these literals holds a zero byte, so turning them into a string_view keeps their
        // whole length.
        orderCoded(code);
        expectRefused("InstrumentID");
    }

    // Had any of them gone out, the agent would see it first. Letters of any script, their marks, digits and '-' go.
    for (const char* code : {"螺纹rb2705", "rb2705-C-3500", "ру2705", "क्षि2705", "e\u0301", "한글"}) {
        order("'OrderRef': '2', 'InstrumentID': '" + std::string(code) + "'");
        // The code must arrive as it was given: 'e' and its combining accent, for instance, stay
        // two characters.
        agentSees(338202, "'entrust_reference': '2', 'futu_code': '" + std::string(code) + "'");
    }
    // A character past U+FFFF is not refused for its place alone. This one passes, where the
    // variation selector and the private-use character above do not.
    orderCoded("\xe8\x9e\xba\xe7\xba\xb9\xf0\x9f\x98\x80");
    agentSees(338202, "'futu_code': '螺纹😀'");
}

// The form is strict, and the same on both exchanges: a prefix, a single blank, a leg, one '&', a
// second leg and nothing after it. 'SP  a2705&a2709' fails for its second blank and 'SP
// a2705&a2709&a2801' for its third leg. A refusal names InstrumentID, and not a counter field made
// from one of the pieces.
TEST_F(Trading, SpreadCodeIsAPrefixOneBlankAndTwoLegs) {
    for (const char* exchange : {"DCE", "CZCE"}) {
        for (const char* code :
             {"'SP'", "'SP '", "'&'", "'SPa2705'", "' SP a2705&a2709'", "'SP  a2705&a2709'", "'SP a2705&'",
              "'SP a2705&a2709\\u3000'", "'SP a2705&a2709&a2801'", "'SP a2705 a2709'", "'SP a2705&a2709 a2801'",
              "'SP&x a2705&a2709'", "'SP a2705&&a2709'", "'SP &a2705&a2709'", "'SP a2705&a2709&'", "'SP&a2705 a2709'",
              // each piece holds what a screen shows
              "'SP a2705\\u00a0&a2709'", "'SP\\u3000a2705 a2709&a2801'", "'SP a2705&a2709\\u200b'",
              "'\\ufeffSP a2705&a2709'", "'SP a\\u034f2705&a2709'", "'SP\\u00ad a2705&a2709'"}) {
            order("'HedgeFlag': 50, 'ExchangeID': '" + std::string(exchange) + "', 'InstrumentID': " + code);
            expectRefused("InstrumentID");
        }
    }

    // Had any of them gone out, the agent would see it first.
    order("'HedgeFlag': 50, 'ExchangeID': 'DCE', 'InstrumentID': 'SP a2705&a2709'");
    // 'SP a2705&a2709' is cut at the blank, which leaves arbit_code 'a2705&a2709', and that is cut
    // at the '&' into futu_code and second_code. The prefix itself is not sent but shows in
    // weave_type.
    agentSees(338204, "'futu_code': 'a2705', 'second_code': 'a2709', 'arbit_code': 'a2705&a2709', 'weave_type': '1'");
    order("'HedgeFlag': 50, 'ExchangeID': 'CZCE', 'InstrumentID': 'SPD a2705&a2709'");
    agentSees(338204, "'futu_code': 'a2705', 'second_code': 'a2709', 'arbit_code': 'a2705&a2709', 'weave_type': '7'");
}

TEST_F(Trading, CzceSpreadIsOfTheKindThatItsPrefixNames) {
    // Only the text before the blank decides. 'IPS SPD705&SR709' is of kind 8 although a leg
    // begins with SPD, and 'SP SPD705&IPS709' has no kind although its legs hold both names. In
    // 'SPDIPS', which holds both in the prefix, SPD prevails and gives 7.
    const std::pair<const char*, const char*> cases[] = {
        {"SPD a2705&a2709", "7"}, {"IPS SPD705&SR709", "8"}, {"SPDIPS a&b", "7"},
        {"IPS a&b", "8"},         {"SP SPD705&IPS709", ""},
    };
    for (const auto& [code, weave] : cases) {
        order("'HedgeFlag': 50, 'ExchangeID': 'CZCE', 'InstrumentID': '" + std::string(code) + "'");
        // The expected arbit_code is what follows the first blank: in 'SPD a2705&a2709' the blank
        // is at index 3, so the text from index 4 is 'a2705&a2709'.
        agentSees(338204, "'arbit_code': '" + std::string(code).substr(std::string(code).find(' ') + 1) +
                              "', 'weave_type': '" + weave + "'");
    }
}

TEST_F(Trading, NoFieldThatReachesTheCounterTakesABoolean) {
    // A boolean would be read as 1 or 0.
    for (const char* field :
         {"InstrumentID", "ExchangeID", "OrderRef", "MachineInfo", "userName", "entrust_occasion", "futures_account"}) {
        for (const char* flag : {"true", "false"}) {
            // The boolean is placed first, so for InstrumentID and ExchangeID it outranks the good
            // order's value.
            order("'" + std::string(field) + "': " + flag);
            expectRefused(field);
        }
    }
    for (const char* field : {"OrderSysID", "SessionID", "ExchangeID", "MachineInfo", "userName", "confirm_id"}) {
        // The order of the two matters when the field is OrderSysID itself: the boolean comes
        // first and counts, and the good '12' behind it does not rescue the request.
        ask("cancel", "'" + std::string(field) + "': true, 'OrderSysID': '12'");
        expectRefused(field);
    }

    // Had any of them gone out, the agent would see it first; a field that reaches no counter field may be anything.
    order("'OrderRef': '2', 'OrderTime': true");
    agentSees(338202, "'entrust_reference': '2', 'futu_code': 'rb2705', 'futu_exch_type': 'F3'");
    ask("cancel", "'OrderSysID': '12', 'FrontID': true");
    agentSees(338217, "'entrust_no': '12'");
}

TEST_F(Trading, ValuesThatAreNoneOfTheirCounterFieldsTypeAreNeverSent) {
    // Some of the fields below are tried on a spread order, which goes to a function of its own.
    // The text ends in a comma so that they can be appended to it.
    const std::string spread = "'HedgeFlag': 50, 'ExchangeID': 'DCE', 'InstrumentID': 'SP a&b', ";
    // The numbers near a character code catch a cut to one byte: 311 - 256 is 55, the code of '7',
    // and 305 - 256 is 49, the code of '1'. '1e-400' is too small for a double and would be read
    // as 0. '4.99999' is refused for an integer field, although a Volume so close to 5 is taken as
    // 5.
    const struct {
        const char* func;
        std::string fields;
        const char* named; ///< the counter's field, and the host's where it has another name
    } cases[] = {
        // One character: a number is its code, and a text is read as one too.
        {"order", "'op_entrust_way': 311", "[op_entrust_way] is"},
        {"order", "'op_entrust_way': 0", "[op_entrust_way] is"},
        {"order", "'op_entrust_way': 200", "[op_entrust_way] is"},
        {"order", "'op_entrust_way': '7'", "[op_entrust_way] is"},
        {"order", spread + "'time_condition': 305", "[time_condition] is"},
        {"cancel", "'entrust_occasion': 304", "[entrust_occasion] is"},
        // Numbers: wholly a number, finite and in range, and whole where the field is an integer.
        {"cancel", "'session_no': '5 lots'", "[session_no] is"},
        {"cancel", "'session_no': 'x'", "[session_no] is"},
        {"cancel", "'session_no': '1.5'", "[session_no] is"},
        {"order", "'op_branch_no': '12abc'", "[op_branch_no] is"},
        {"order", "'op_branch_no': 'inf'", "[op_branch_no] is"},
        {"order", "'branch_no': 1e30", "[branch_no] is"},
        {"order", spread + "'valid_date': '2026-12-18'", "[valid_date] is"},
        {"order", spread + "'spring_price': '3500abc'", "[spring_price] is"},
        {"order", spread + "'spring_price': '1e-400'", "[spring_price] is"},
        {"order", "'op_branch_no': '4.99999'", "[op_branch_no] is"},
        // Texts: no control character, NUL included.
        {"order", "'OrderRef': '12\\u0000'", "[entrust_reference] from [OrderRef] holds"},
        {"order", "'userName': '8001\\u0000x'", "[fund_account] from [userName] holds"},
        {"order", "'futures_account': 't\\u0085'", "[futures_account] holds"},
        // Given, but no value of any type that the field takes.
        {"order", "'OrderRef': {}", "[entrust_reference] from [OrderRef] is"},
        {"order", "'OrderRef': []", "[entrust_reference] from [OrderRef] is"},
        {"order", "'OrderRef': {'$date': {'$numberLong': '0'}}", "[entrust_reference] from [OrderRef] is"},
        {"cancel", "'ExchangeID': {}", "[futu_exch_type] from [ExchangeID] is"},
        {"cancel", "'confirm_id': {'$binary': {'base64': 'AA==', 'subType': '00'}}", "[confirm_id]"},
    };
    for (const auto& bad : cases) {
        // `func` is a `const char*`, so it is compared as a std::string; a plain == would compare
        // addresses.
        if (bad.func == std::string("order"))
            order(bad.fields);
        else
            ask(bad.func, bad.fields + ", 'OrderSysID': '12'");
        const auto refusal = answer();
        EXPECT_THAT(refusal, Has("{'ErrorID': 1003}")) << bad.fields;
        // `named` continues straight after "field ", so "[op_entrust_way] is" also shows that no
        // "from" part is given where host and counter share the name, while "[entrust_reference]
        // from [OrderRef]" demands one.
        EXPECT_THAT(textAt(refusal, "ErrorMsg"), testing::HasSubstr("field " + std::string(bad.named)));
    }
    // Bytes that are no UTF-8, which JSON cannot write.
    for (const char* field : {"OrderRef", "futures_account"}) {
        bson::BSONObjBuilder params;
        // orderCoded() can set only the InstrumentID, so the frame is built here. The bytes are
        // the start of a three-byte character whose last byte is absent.
        params.append(field, "r\xe8\x9e").appendFields(doc("{" + goodOrder("") + "}"));
        client.send(net::Frame::call(++seq, "order", params.obj()));
        EXPECT_THAT(textAt(answer(), "ErrorMsg"), testing::HasSubstr("is not UTF-8")) << field;
    }
    bson::BSONObjBuilder cancel;
    cancel.append("confirm_id", "\xff").append("OrderSysID", "12");
    client.send(net::Frame::call(++seq, "cancel", cancel.obj()));
    EXPECT_THAT(textAt(answer(), "ErrorMsg"), testing::HasSubstr("value of field [confirm_id] is not UTF-8"));

    // Had any of them gone out, the agent would see it first. Values of their fields' types go as they did.
    order("'OrderRef': '2', 'op_entrust_way': 55, 'branch_no': '12', 'futures_account': '螺纹'");
    // The number 55 is a character code and is sent as '7'; the text '12' in a numeric field stays
    // 12.
    agentSees(338202, "'entrust_reference': '2', 'op_entrust_way': '7', 'branch_no': '12', 'futures_account': '螺纹'");
    // The text '49' is read as a code too and becomes '1'. The whole double 20261218.0 loses its
    // fraction, and the price gets three decimals.
    order(spread + "'OrderRef': '3', 'time_condition': '49', 'valid_date': 20261218.0, 'spring_price': '3500'");
    agentSees(338204,
              "'entrust_reference': '3', 'time_condition': '1', 'valid_date': '20261218',"
              "'spring_price': '3500.000'");
    ask("cancel", "'OrderSysID': '12', 'entrust_occasion': 126, 'session_no': '5', 'confirm_id': ''");
    // 126 is the highest code tried here, and it is sent as '~'. An empty confirm_id is a value
    // that may go, unlike a malformed one.
    agentSees(338217, "'entrust_no': '12', 'entrust_occasion': '~', 'session_no': '5', 'confirm_id': ''");
    ask("cancel", "'OrderSysID': '13', 'session_no': 5.0, 'ExchangeID': null");
    // A null exchange on a cancel is no error and is sent as an empty one.
    agentSees(338217, "'entrust_no': '13', 'session_no': '5', 'futu_exch_type': ''");
}

// The OrderRef of a cancel is not among the fields checked at the agent; it shows in the answer
// and in the push of a refusal. It must therefore be validated although the counter's own checks
// would not meet it.
TEST_F(Trading, CancelsOrderRefIsReadAsAnOrdersIs) {
    for (const char* reference :
         {"true", "false", "{}", "[]", "{'$date': {'$numberLong': '0'}}", "'8\\u0000'", "'8\\u007f'"}) {
        ask("cancel", "'OrderSysID': '12', 'OrderRef': " + std::string(reference));
        expectRefused("OrderRef");
    }

    // Had any of them gone out, the agent would see it first. A refused cancel's push names its reference.
    for (const auto& [given, named] : {std::pair("'8'", "8"), std::pair("9", "9")}) {
        ask("cancel", "'OrderSysID': '12', 'OrderRef': " + std::string(given));
        refuse(agentSees(338217, "'entrust_no': '12'"), "no");
        // The text '8' and the number 9 are both echoed as texts. The answer reports success, and
        // the refusal follows as a push of type 5.
        EXPECT_THAT(answer(), Has("{'content': {'OrderRef': '" + std::string(named) + "'}}"));
        EXPECT_THAT(report(), Has("{'push_type': 5, 'OrderRef': '" + std::string(named) + "'}"));
    }
}

// Names are matched exactly, by case, blanks and type. Even 'F3', which is what SHFE is translated
// to, is not accepted as the host's name for it. An absent, null or empty exchange is a different
// case and is sent as ''.
TEST_F(Trading, OrderOnAnExchangeThatTheCounterHasNoCodeForIsRefused) {
    for (const char* exchange : {"'SHF'", "'shfe'", "' SHFE'", "'F3'", "5", "{}", "[]"}) {
        order("'ExchangeID': " + std::string(exchange));
        expectRefused("ExchangeID");
    }

    // Had any of them gone out, the agent would see it first. Without an exchange, an order goes as it did.
    for (const char* none : {"''", "null"}) {
        order("'OrderRef': '2', 'ExchangeID': " + std::string(none));
        agentSees(338202, "'entrust_reference': '2', 'futu_exch_type': ''");
    }
    orderWith("'OrderRef': '3'", "ExchangeID");
    agentSees(338202, "'entrust_reference': '3', 'futu_exch_type': ''");
    order("'OrderRef': '4', 'ExchangeID': 'CFFEX'");
    agentSees(338202, "'entrust_reference': '4', 'futu_exch_type': 'F4'");
}

TEST_F(Trading, CancelNamesItsExchangeAsTheOrderDid) {
    // `given` is JSON source text and is joined in as it is, while `sent` is the bare code, so the
    // quotes are added around that one only.
    for (const auto& [given, sent] : EXCHANGE_NAMES) {
        ask("cancel", "'OrderSysID': '12', 'ExchangeID': " + std::string(given));
        reply(agentSees(338217, "'entrust_no': '12', 'futu_exch_type': '" + std::string(sent) + "'"),
              "{'entrust_no': 12}");
        EXPECT_THAT(answer(), Has("{'success': true}")) << given;
    }
}

TEST_F(Trading, CancelOfASessionThatIsNoWholeNumberIsRefused) {
    // 4294967296 is 2 to the 32nd: cut to 32 bits it would be 0, which is also what a cancel
    // without a session sends.
    for (const char* session : {"'1.5'", "'x'", "1.5", "{}", "'5 lots'", "{'$numberLong': '4294967296'}"}) {
        ask("cancel", "'OrderSysID': '12', 'SessionID': " + std::string(session));
        expectRefused("SessionID");
    }

    // Had any of them gone out, the agent would see it first.
    for (const char* session : {"5", "'5'", "5.0", "{'$numberLong': '5'}"}) {
        ask("cancel", "'OrderSysID': '12', 'SessionID': " + std::string(session));
        agentSees(338217, "'entrust_no': '12', 'session_no': '5'");
    }
    // Each text brings its own leading comma, so the empty one leaves SessionID out. Absent, empty
    // and null all send session_no '0'.
    for (const char* none : {"", ", 'SessionID': ''", ", 'SessionID': null"}) {
        ask("cancel", "'OrderSysID': '13'" + std::string(none));
        agentSees(338217, "'entrust_no': '13', 'session_no': '0'");
    }
}

TEST_F(Trading, MachineInfoThatTheLayoutCannotTakeIsRefused) {
    // The count is checked before the kind of the digits. '00-1A-2B-3C-4D' has ten and fails the
    // count. '网卡网卡' is four characters but twelve bytes, so it passes the count and is stopped as
    // no hex. A blank is not taken as a separator between pairs.
    const struct {
        const char *func, *info, *why;
    } cases[] = {
        {"order", "10.0.0.1|00-1A", "a MAC address of 12 digits is wanted, not [00-1A]"},
        {"order", "10.0.0.1", "a MAC address of 12 digits is wanted, not [:]"},
        {"cancel", "10.0.0.1:80|00-1A-2B-3C-4D", "a MAC address of 12 digits is wanted, not [00-1A-2B-3C-4D]"},
        {"order", "10.0.0.1|GG-HH-II-JJ-KK-LL", "a MAC address of hex digits is wanted, not [GG-HH-II-JJ-KK-LL]"},
        {"cancel", "10.0.0.1|00 1A 2B 3C 4D 5E", "a MAC address of hex digits is wanted, not [00 1A 2B 3C 4D 5E]"},
        // Its pairs would cut the characters into bytes that are no UTF-8.
        {"order", "10.0.0.1|网卡网卡", "a MAC address of hex digits is wanted, not [网卡网卡]"},
        {"cancel", "１０.0.0.1|00-1A-2B-3C-4D-5E", "an IP address in ASCII is wanted, not [１０.0.0.1]"},
    };
    for (const auto& c : cases) {
        if (c.func == std::string("order"))
            order("'MachineInfo': '" + std::string(c.info) + "'");
        else
            ask(c.func, "'OrderSysID': '12', 'MachineInfo': '" + std::string(c.info) + "'");
        const auto refusal = answer();
        EXPECT_THAT(refusal, Has("{'ErrorID': 1003}")) << c.info;
        EXPECT_THAT(textAt(refusal, "ErrorMsg"),
                    testing::StartsWith("[BROKER] convert request error, value of unity field [MachineInfo] cannot be "
                                        "laid out as [IPx%,%MAC:]: " +
                                        std::string(c.why)));
    }

    // What the layout keeps of the host's text reaches the counter as a text of its field, without a control.
    for (const char* info : {"10.0.0.1\\u0001|00-1A-2B-3C-4D-5E", "10.0.0.1\\u007f:80|00-1A-2B-3C-4D-5E"}) {
        // Here the layout itself succeeds, with a control character kept in the address part. The
        // refusal comes from the later check of the finished text, so it names op_station and says
        // that it came from MachineInfo.
        ask("cancel", "'OrderSysID': '12', 'MachineInfo': '" + std::string(info) + "'");
        const auto refusal = answer();
        EXPECT_THAT(refusal, Has("{'ErrorID': 1003}")) << info;
        EXPECT_THAT(textAt(refusal, "ErrorMsg"),
                    testing::HasSubstr("value of field [op_station] from [MachineInfo] holds a control character"));
    }

    // Had any of them gone out, the agent would see it first. Digits past the twelfth are dropped.
    for (const char* mac : {"00:1A:2B:3C:4D:5E:77", "00.1A.2B.3C.4D.5E", "001A.2B3C.4D5E", "001A2B3C4D5E"}) {
        // Whatever the separators and the grouping, the digits are gathered and paired anew:
        // '001A.2B3C.4D5E' becomes '00:1A:2B:3C:4D:5E'.
        ask("cancel", "'OrderSysID': '12', 'MachineInfo': '10.0.0.1:80|" + std::string(mac) + "'");
        agentSees(338217, "'entrust_no': '12', 'op_station': '10.0.0.1,00:1A:2B:3C:4D:5E'");
    }
}

TEST_F(Trading, NumbersThatTheCounterWouldTakeOtherwiseAreNeverSent) {
    // The values would turn into valid ones if rounded or cut. 9007199254740993 is 2 to the 53rd
    // plus 1, which a double holds as ...992. 65584 is 65536 + 48, -208 is 48 - 256 and 305 is 256
    // + 49, so their low bytes are valid directions. 48.7 would be cut to 48. The limit of a
    // Volume lies between 9999999999, which is taken below, and 1e10.
    const struct {
        const char* field;
        const char* value;
    } cases[] = {
        // clang-format off
        {"Volume", "{'$numberLong': '9007199254740993'}"}, {"Volume", "{'$numberLong': '100000000000000001'}"},
        {"Volume", "'12345678901234567'"}, {"Volume", "1e10"}, {"Volume", "{'$numberLong': '10000000000'}"},
        {"Volume", "true"}, {"Price", "true"}, {"Price", "false"},
        {"Direction", "48.7"}, {"Direction", "65584"}, {"Direction", "-208"}, {"Direction", "305"},
        {"Direction", "true"}, {"Direction", "'305'"}, {"OffsetFlag", "51.5"}, {"OffsetFlag", "false"},
        {"HedgeFlag", "306"}, {"HedgeFlag", "49.5"}, {"OrderPriceType", "true"}, {"OrderPriceType", "256"},
        // clang-format on
    };
    for (const auto& bad : cases) {
        order("'" + std::string(bad.field) + "': " + bad.value);
        expectRefused(bad.field);
    }

    // The forms that were taken before still are, and mean what they meant.
    order("'OrderRef': '2', 'Volume': {'$numberLong': '9999999999'}, 'Direction': '48', 'OffsetFlag': 51.0");
    // The text '48' is read as the code 48, so it means the same direction as the number does, and
    // not the character '4'.
    agentSees(338202,
              "'entrust_reference': '2', 'entrust_amount': '9999999999', 'entrust_bs': '1',"
              "'futures_direction': '4'");
    order("'OrderRef': '3', 'Volume': '3', 'Direction': {'$numberLong': '49'}, 'Price': 5");
    agentSees(338202,
              "'entrust_reference': '3', 'entrust_amount': '3', 'entrust_bs': '2', 'futu_entrust_price': "
              "'5.000'");
}

// Such an order may well stand at the counter, so the host must hear neither that it was placed
// nor that it was refused. The OrderRef is numeric on purpose: a refusal would then be answered
// with success and pushed, which makes it easy to tell from the 1999 expected here.
TEST_F(Trading, OrderOrCancelWithoutANumberThatCanBeReadIsNoSuccessAndNoRefusal) {
    // What follows the counter's error_no 0.
    for (const char* records :
         {"'records': 'x'", "'records': 5", "'records': {'entrust_no': 12}", "'records': []", "'records': [5]",
          "'nothing': 0", "'records': [{}]", "'records': [{'entrust_no': 'abc'}]", "'records': [{'entrust_no': ''}]",
          "'records': [{'entrust_no': {}}]", "'records': [{'entrust_no': 1099511627776}]",
          "'records': [{'entrust_no': 12.5}]", "'records': [{'entrust_no': true}]"}) {
        order("'OrderRef': '7'");
        // The body is built by hand under the number of the call just seen, so that the records
        // can have shapes other than a list of documents. The entrust_no 1099511627776 is 2 to the
        // 40th, whose low 32 bits are 0.
        agent.send(net::Frame::answer(agentSees(338202).seq, doc("{'error_no': 0, " + std::string(records) + "}")));
        const auto unread = answer();
        EXPECT_THAT(unread, Has("{'success': false, 'ErrorID': 1999}")) << records;
        EXPECT_THAT(textAt(unread, "ErrorMsg"), testing::StartsWith("handle resp error, "));
    }
    // A session_no that can be read does not make up for an order number that cannot.
    for (const char* records : {"'records': []", "'records': [{'entrust_no': 'abc', 'session_no': 5}]"}) {
        ask("cancel", "'OrderSysID': '12', 'OrderRef': '8'");
        agent.send(net::Frame::answer(agentSees(338217).seq, doc("{'error_no': 0, " + std::string(records) + "}")));
        EXPECT_THAT(answer(), Has("{'success': false, 'ErrorID': 1999}")) << records;
    }

    // Any push would have come before these answers.
    for (const char* number : {"12", "'12'", "12.0", "{'$numberLong': '12'}"}) {
        order("'OrderRef': '7'");
        agent.send(net::Frame::answer(
            agentSees(338202).seq, doc("{'error_no': 0, 'records': [{'entrust_no': " + std::string(number) + "}]}")));
        // A number, a text, a whole double and a 64-bit integer all lead to the same content.
        EXPECT_THAT(answer().getObject("content"),
                    Is("{'FrontID': 1, 'OrderRef': '12', 'RequestID': 12, 'SessionID': 1}"))
            << number;
    }
}

TEST_F(Trading, ErrorCodeThatIsNoWholeNumberMakesTheAnswerUnread) {
    // 0.5 and -0.9 would both be cut to 0, the code of success, and the record with entrust_no 12
    // would then make the order look placed.
    for (const char* code : {"0.5", "-0.9", "true", "'x'"}) {
        order("'OrderRef': '7'");
        agent.send(net::Frame::answer(
            agentSees(338202).seq,
            doc("{'error_no': " + std::string(code) + ", 'error_info': 'no', 'records': [{'entrust_no': 12}]}")));
        EXPECT_THAT(answer(), Is("{'success': false, 'ErrorID': 1999, 'ErrorMsg': 'handle resp error, value of field "
                                 "[error_no] is not a whole number in range'}"))
            << code;
        // A query is held to the same rule, so it is not one of orders alone.
        ask("queryAccount");
        agent.send(net::Frame::answer(agentSees(338300).seq,
                                      doc("{'error_no': " + std::string(code) + ", 'error_info': 'no'}")));
        EXPECT_THAT(answer(), Has("{'ErrorID': 1999}")) << code;
    }
    for (const char* code : {"'20'", "20.0", "{'$numberLong': '20'}"}) {
        order("'OrderRef': '7'");
        agent.send(net::Frame::answer(agentSees(338202).seq,
                                      doc("{'error_no': " + std::string(code) + ", 'error_info': 'no'}")));
        // A code that is a whole number in another form is still a refusal: 20 comes back as
        // success with a push of type 4, because the OrderRef is numeric.
        EXPECT_THAT(answer(), Has("{'success': true}")) << code;
        EXPECT_THAT(report(), Has("{'push_type': 4, 'ErrorID': 20}"));
    }
}

TEST_F(Trading, WholeVolumesAreSentAsWholeNumbers) {
    // 2.9999999 must become 3, where cutting it would buy 2. The price is rounded to three
    // decimals, so 4512.4996 goes as 4512.500.
    order("'OrderRef': '3', 'Volume': 2.9999999, 'Price': 4512.4996");
    agentSees(338202, "'entrust_amount': '3', 'futu_entrust_price': '4512.500'");
    order("'OrderRef': '4', 'Volume': '4'");
    agentSees(338202, "'entrust_amount': '4'");
    // Within 0.00001 of a whole number, a volume is that number.
    for (const char* volume : {"4.99999", "'4.999999'", "5.00001"}) {
        order("'Volume': " + std::string(volume));
        agentSees(338202, "'entrust_amount': '5'");
    }
    // Both are 0.0001 away from 5, ten times the tolerance, and so are refused and not rounded.
    for (const char* volume : {"4.9999", "5.0001"}) {
        order("'Volume': " + std::string(volume));
        expectRefused("Volume");
    }
}

// One stray element makes the whole answer unread, even when a record with a good entrust_no
// stands beside it, before or after. Pushes are treated otherwise: there the bad element is
// skipped and the rest are delivered.
TEST_F(Trading, OrderOrCancelAnsweredWithAnElementThatIsNoRecordIsUnreadAndPushesNothing) {
    for (const char* records : {"[{'entrust_no': 12}, 5]", "['x', {'entrust_no': 12}]", "[{'entrust_no': 12}, []]"}) {
        order("'OrderRef': '7'");
        agent.send(
            net::Frame::answer(agentSees(338202).seq, doc("{'error_no': 0, 'records': " + std::string(records) + "}")));
        EXPECT_THAT(answer(), Has("{'success': false, 'ErrorID': 1999}")) << records;
        ask("cancel", "'OrderSysID': '12', 'OrderRef': '8'");
        agent.send(
            net::Frame::answer(agentSees(338217).seq, doc("{'error_no': 0, 'records': " + std::string(records) + "}")));
        const auto unread = answer();
        EXPECT_THAT(unread, Has("{'success': false, 'ErrorID': 1999}")) << records;
        // The '.' stands for the one-character position of the bad element, which differs between
        // the cases.
        EXPECT_THAT(textAt(unread, "ErrorMsg"), testing::MatchesRegex("handle resp error, record . of the answer is "
                                                                      "not a document"));
    }
    // A push of any would have come before this answer.
    order("'OrderRef': '9'");
    reply(agentSees(338202), "{'entrust_no': 12}");
    EXPECT_THAT(answer(), Has("{'success': true}"));
}

TEST_F(Trading, PushedElementThatIsNoRecordIsToldOfAndTheRestDelivered) {
    const LogCapture atInfo("INFO");
    // The stray 5 comes first, so the log names it as record 0, and the good record behind it must
    // still give its report.
    push(620003, "5, " + ORDER_RECORD);
    EXPECT_THAT(report(), Has("{'push_type': 1, 'OrderSysID': '12'}"));
    EXPECT_EQ(atInfo.await("decode msg record error"),
              "WARN decode msg record error, func_id: 620003, account: u1, it is not a document, record: 0: 5");
}

TEST_F(Trading, PushWithoutARecordThatCanBeReadSendsNothing) {
    const std::pair<int, const char*> cases[] = {
        {620003, ", 'records': [5]"}, {620003, ", 'records': 'x'"},       {620003, ", 'records': []"}, {620003, ""},
        {620002, ", 'records': []"},  {620002, ", 'records': ['x', []]"},
    };
    const LogCapture atInfo("INFO");
    for (const auto& [funcNo, records] : cases)
        agent.send(net::Frame::notification(
            "pushData", doc("{'func_id': " + std::to_string(funcNo) + ", 'account': 'u1'" + records + "}")));
    // Waits until there is a line for each of the six cases. The text compared is that of the last
    // one, a push of 620002.
    EXPECT_EQ(
        atInfo.await("holds no record", std::size(cases)),
        "WARN ---> [client-u1-1] push dropped, func_id: 620002, account: u1, it holds no record that can be read");

    // Any report of them would have come first.
    push(620003, ORDER_RECORD);
    EXPECT_THAT(report(), Has("{'push_type': 1, 'OrderSysID': '12'}"));
}

// An answer without error_no says nothing about the order's fate, so it gets 1999 and no push.
TEST_F(Trading, AnAnswerThatCouldNotBeReadIsNoRefusal) {
    const std::string unread =
        "{'success': false, 'ErrorID': 1999, 'ErrorMsg': 'handle resp error, value of field [error_no] not found'}";
    order("'OrderRef': '7'");
    agent.send(net::Frame::answer(agentSees(338202).seq, doc("{}")));
    EXPECT_THAT(answer(), Is(unread));
    ask("cancel", "'OrderSysID': '12', 'OrderRef': '8'");
    agent.send(net::Frame::answer(agentSees(338217).seq, doc("{}")));
    EXPECT_THAT(answer(), Is(unread));

    // A push of either would have come before these answers. The counter refuses, and so does the agent.
    order("'OrderRef': '9'");
    refuse(agentSees(338202), "no");
    EXPECT_THAT(answer(), Has("{'success': true}"));
    EXPECT_THAT(report(), Has("{'push_type': 4, 'OrderRef': '9'}"));
    ask("cancel", "'OrderSysID': '12', 'OrderRef': '10'");
    // This answer has no error_no either, but the agent's own error in the third argument makes it
    // a refusal. Its code and text are what the push carries.
    agent.send(net::Frame::answer(agentSees(338217).seq, doc("{}"), doc("{'ErrorID': 200003, 'ErrorMsg': 'busy'}")));
    EXPECT_THAT(answer(), Has("{'success': true}"));
    EXPECT_THAT(report(), Has("{'push_type': 5, 'ErrorID': 200003, 'ErrorMsg': 'busy', 'OrderRef': '10'}"));
}

// A refusal takes two steps: the answer reports success and echoes the host's reference, as no
// counter number exists, and then a push of type 4 brings the counter's code and text. The two
// must be read in this order.
TEST_F(Trading, RefusedOrderIsAnsweredWithSuccessAndThenPushed) {
    order("'OrderRef': '7'");
    refuse(agentSees(338202), "资金不足");
    EXPECT_THAT(answer(), Has("{'success': true, 'content': {'OrderRef': '7', 'RequestID': 7}}"));
    EXPECT_THAT(report(), Is("{'success': true, 'push_type': 4, 'ErrorID': 20, 'ErrorMsg': '资金不足', 'FrontID': 1,"
                             "'OrderRef': '7', 'RequestID': 7, 'SessionID': 1}"));
    EXPECT_THAT(log.await("<<< [PUSH] [u1] [4]"), testing::StartsWith("INFO"));
}

TEST_F(Trading, RefusedCancelIsAnsweredWithSuccessAndThenPushed) {
    ask("cancel", "'OrderSysID': '12', 'OrderRef': '8'");
    refuse(agentSees(338217), "");
    EXPECT_THAT(answer(), Has("{'content': {'OrderRef': '8', 'OrderSysID': '12'}}"));
    EXPECT_THAT(report(), Has("{'push_type': 5, 'ErrorMsg': ''}"));
}

// A refusal can be pushed only under a numeric OrderRef, from which RequestID is also taken. With
// 'x', or with none as in the second case, the answer itself must carry the error.
TEST_F(Trading, RefusalWithoutANumericOrderRefIsTheAnswer) {
    for (const char* fields : {"'OrderRef': 'x'", "'Volume': 1"}) {
        order(fields);
        refuse(agentSees(338202), "no");
        EXPECT_THAT(answer(), Is("{'success': false, 'ErrorID': 20, 'ErrorMsg': 'no'}"));
    }
}

TEST_F(Trading, NumbersThatWouldChangeTheirMeaningAreNeverSent) {
    // 1e19 lies beyond the range of a signed 64-bit integer, '1e999' beyond that of a double, and
    // '4512,5' would be read as 4512 by a reader that stops at the comma.
    for (const std::string number : {"{'$numberDouble': 'NaN'}", "'-inf'", "1e19", "'1e999'", "'4512,5'"}) {
        for (const char* field : {"Price", "Volume"}) {
            order("'" + std::string(field) + "': " + number);
            expectRefused(field);
        }
    }
    // Read only as far as its digits go, '12abc' would cancel order 12.
    ask("cancel", "'OrderSysID': '12abc'");
    expectRefused("OrderSysID");
}

TEST_F(Trading, ErrorsSayWhatIsWrongInTheModulesOwnWords) {
    // An empty Direction is present, so it is reported as a value that is no whole number and not
    // as a missing one.
    const std::pair<const char*, const char*> refusals[] = {
        {"'Price': '3,500'", "get value error, field [Price], value of field [Price] is not a number"},
        {"'Volume': '2 lots'", "get value error, field [Volume], value of field [Volume] is not a number"},
        {"'Direction': ''",
         "get value error, field [Direction], value of field [Direction] is not a whole number in "
         "range"},
    };
    for (const auto& [fields, refusal] : refusals) {
        order(fields);
        EXPECT_THAT(answer(), Is("{'success': false, 'ErrorID': 1003, 'ErrorMsg': '[BROKER] convert request error, " +
                                 std::string(refusal) + ", func: order, user: u1'}"));
    }
    // This error arises from the counter's answer, after the order was sent, so its text has
    // neither the request's prefix nor the function and user at its end.
    order("'OrderRef': '7'");
    agent.send(net::Frame::answer(agentSees(338202).seq, doc("{'error_no': 0, 'records': [{'entrust_no': 'abc'}]}")));
    EXPECT_THAT(answer(), Is("{'success': false, 'ErrorID': 1999, 'ErrorMsg': 'handle resp error, value of field "
                             "[entrust_no] is not a whole number in range'}"));
}

// 9007199254740993 is 2 to the 53rd plus 1. Passed through a double it would become
// 9007199254740992 and name a different order, so the text must not take that way.
TEST_F(Trading, OrderNumberBeyondTheReachOfADoubleIsSentExactly) {
    ask("cancel", "'OrderSysID': '9007199254740993'");
    agentSees(338217, "'entrust_no': '9007199254740993'");
}

TEST_F(Trading, LostLinkIsFatalAndNoRefusal) {
    order("'OrderRef': '7'");
    // Taking the order before closing makes sure that the link is lost while an answer is due, and
    // not before the order has arrived.
    agentSees(338202);
    agent.close();
    EXPECT_THAT(answer(), Has("{'ErrorID': 10002}"));
    // What became of the order is unknown, so the host gets the error as its answer and its
    // connection is then closed, with no push of a refusal.
    EXPECT_TRUE(client.ends());
}

// VolumeTotal is what remains open: 10 lots less the 4 filled is 6. futures_direction '4' turns
// back into offset '3', the reverse of what an order does. The record names no price type and no
// hedge, yet the report has 50 and '1' for them.
TEST_F(Trading, OrderPushBecomesAnOrderReport) {
    push(620003, "{" + PARTLY_FILLED + "}");
    EXPECT_THAT(report(), Has("{'push_type': 1, 'OrderSysID': '12', 'OrderStatus': 49, 'CombOffsetFlag': '3',"
                              "'VolumeTraded': 4, 'VolumeTotal': 6, 'OrderPriceType': 50, 'CombHedgeFlag': '1'}"));
}

TEST_F(Trading, TradePushBecomesOrderReportsAndThenTradeReportsOfTheRecordsThatCanBeRead) {
    // The null futu_code makes the middle record unreadable, so it yields neither kind of report.
    // The other two give both their order reports first and only then their trade reports, so the
    // order of the reads below matters. An arbit_code of one blank gives TradeType 0, and 'a&b'
    // gives 52.
    push(620002, "{'business_no': 't1', " + PARTLY_FILLED +
                     "}, {'futu_code': null}, {'business_no': 't2', 'arbit_code': 'a&b'}");
    EXPECT_THAT(report(), Has("{'push_type': 1, 'VolumeTotal': 6}"));
    EXPECT_THAT(report(), Has("{'push_type': 1}"));
    EXPECT_THAT(
        report(),
        Has("{'push_type': 2, 'TradeID': 't1', 'Price': 4512.5, 'Volume': 4, 'OffsetFlag': 51, 'TradeType': 0}"));
    EXPECT_THAT(report(), Has("{'TradeID': 't2', 'TradeType': 52}"));
}

// The null status spoils only the order report, so the trade report is the first thing that the
// host receives.
TEST_F(Trading, OnlyTheOrderReportOfATradeReadsTheStatus) {
    push(620002, "{'business_no': 't3', 'entrust_status': null}");
    EXPECT_THAT(report(), Has("{'push_type': 2, 'TradeID': 't3'}"));
}

TEST_F(Trading, OrderReportTakesItsDateAndTimeFromWhatItsPushCarries) {
    // The same record is pushed under both functions, so the differences below come from the
    // function alone. An order push is dated today and not by the record's init_date, with
    // entrust_time as its time.
    push(620003, ORDER_RECORD);
    EXPECT_THAT(report(),
                Has("{'push_type': 1, 'InsertDate': '" + std::to_string(utils::secondsToDate(std::time(nullptr))) +
                    "', 'InsertTime': '93000', 'UserID': 'f1', 'InvestorID': 't1', 'OrderRef': '12',"
                    "'RequestID': 12, 'OrderLocalID': '12', 'OrderSysID': '12'}"));

    push(620002, ORDER_RECORD);
    // The order report made from a trade has the record's init_date but an empty time, although
    // entrust_time is there. UserID is the fund account in it, and the futures account in the
    // trade report that follows.
    EXPECT_THAT(report(), Has("{'push_type': 1, 'InsertDate': '20200102', 'InsertTime': '', 'UserID': 'f1'}"));
    EXPECT_THAT(report(), Has("{'push_type': 2, 'TradeDate': '20200102', 'TradeTime': '101500', 'UserID': 't1',"
                              "'InvestorID': 't1', 'OrderLocalID': '12'}"));
}

TEST_F(Trading, PushOfAnUnknownFunctionIsLoggedAndDropped) {
    // The known push is sent second, so its report arriving first shows that nothing was made of
    // function 777.
    push(777, ORDER_RECORD);
    push(620003, ORDER_RECORD);
    EXPECT_THAT(report(), Has("{'push_type': 1, 'OrderSysID': '12'}"));
    EXPECT_THAT(log.await("P[777]"), testing::StartsWith("ERROR"));
}

} // namespace
} // namespace test
