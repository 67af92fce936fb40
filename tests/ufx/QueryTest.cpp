#include "Conversation.h"

namespace test {
namespace {

class Query : public Conversation {
protected:
    void SetUp() override {
        Conversation::SetUp();
        logIn();
    }
};

TEST_F(Query, EachGoesToItsCounterFunctionAndComesBackConverted) {
    const char* lots =
        "{'arbithold_id': ' ', 'current_amount': 10.0, 'real_drop_amountB': 3.0, 'square_price': 0, 'futu_open_price': "
        "350.5},"
        "{'arbithold_id': 'A', 'futuleg_no': 2, 'hold_margin': 9.5, 'exch_hold_margin': 8.5}";
    const struct {
        const char *func, *params;
        int funcNo;
        std::string sent, records, content;
    } cases[] = {
        {"queryAccount", "", 338300, "'fund_account': 'f1'", "{'enable_balance': '10.25'}", "{'Available': 10.25}"},
        {"queryOrder", "'ExchangeID': 'DCE', 'InstrumentID': 'rb', 'OrderSysID': '5'", 338301,
         "'futu_exch_type': 'F2', 'request_num': '1000', 'position_str': '', 'sort_direction': '0', 'futu_code': '',"
         "'entrust_no': '0', 'batch_no': '0'",
         "{'entrust_amount': 10.0, 'business_amount': 3.0, 'futu_exch_type': 'F2'}",
         "[{'VolumeTotal': 7, 'ExchangeID': 'DCE'}]"},
        {"queryBusiness", "'ExchangeID': 'DCE'", 338302, "'futu_exch_type': 'F2', 'entrust_no': '0'",
         "{'business_id': 't'}", "[{'TradeID': 't'}]"},
        {"queryPositionStatic", "'ExchangeID': 'DCE'", 338303, "'futu_exch_type': ''",
         "{'futu_code': 'rb', 'entrust_bs': '2'}", "[{'InstrumentID': 'rb', 'PosiDirection': 50}]"},
        {"queryPositionDetail", "'InstrumentID': 'rb'", 338307, "'futu_code': '', 'fund_account': 'f1'", lots,
         "[{'Volume': 7, 'LastSettlementPrice': 350.5, 'TradingDay': ''}, {'TradeType': 52}]"},
        {"queryCombinePosition", "", 338307, "", lots,
         "[{'ComTradeID': 'A', 'LegID': 1, 'Margin': 9.5, 'ExchMargin': 8.5}]"},
        {"queryInstrument", "'futu_code': 'rb'", 330851, "'futu_code': 'rb'", "{'futu_name': '螺纹'}",
         "[{'InstrumentName': '螺纹'}]"},
        {"queryInstrumentMarginRate", "'HedgeFlag': 51", 338305, "'hedge_type': '1'", "{'open_ratio': 0.1}",
         "{'ShortMarginRatioByMoney': 0.1}"},
        {"queryInstrumentCommissionRate", "", 338304, "", "{'open_drop_ratio': 2.5e-05}",
         "{'CloseTodayRatioByMoney': 2.5e-05, 'OpenRatioByVolume': 2.5e-06}"},
        {"querySettlementInfo", "'TradingDay': '20200102'", 339851,
         "'begin_date': '20200102', 'end_date': '20200102', 'money_type': 'CNY', 'total_type': '1', 'language_type': "
         "''",
         "{'check_tab_data': '甲'}, {'check_tab_data': '乙'}", "[{'Content': '甲\\n乙\\n', 'TradingDay': '20200102'}]"},
        {"querySettlementInfo", "'TradingDay': '20200103'", 339851, "", "", "[]"},
    };
    // With DEBUG lines off, a field that no counter field gives takes a shorter road.
    for (const char* level : {"DEBUG", "INFO"}) {
        const LogCapture atLevel(level);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(level) + " " + c.func);
            ask(c.func, c.params);
            reply(agentSees(c.funcNo, c.sent), c.records);
            EXPECT_THAT(answer(), Has("{'content': " + c.content + "}"));
        }
    }
}

TEST_F(Query, OfTradesNamesItsExchangeAsTheOrderDid) {
    for (const auto& [given, sent] : EXCHANGE_NAMES) {
        ask("queryBusiness", "'ExchangeID': " + std::string(given));
        reply(agentSees(338302, "'futu_exch_type': '" + std::string(sent) + "'"), "{'business_id': 't'}");
        EXPECT_THAT(answer(), Has("{'content': [{'TradeID': 't'}]}")) << given;
    }
}

TEST_F(Query, ThatNoCounterFunctionServesIsAnsweredWithoutRecords) {
    ask("queryExchange");
    EXPECT_THAT(answer(), Is("{'success': true, 'records_num': 0, 'content': []}"));
}

TEST_F(Query, LotsLeftAreCountedOnlyFromWholeLots) {
    const struct {
        const char *func, *record, *field;
        int lots;
        const char* why; ///< what the ERROR line says, where there is one
    } cases[] = {
        {"queryPositionDetail", "'current_amount': 10.0, 'real_drop_amountB': '3'", "Volume", 7, ""},
        {"queryPositionDetail", "'current_amount': 10, 'real_drop_amountB': 0.5", "Volume", 0, "amount [0.5] is not"},
        {"queryPositionDetail", "'current_amount': 0.5, 'real_drop_amountB': 0", "Volume", 0, "amount [0.5] is not"},
        {"queryPositionDetail", "'current_amount': 10.5, 'real_drop_amountB': 3", "Volume", 0, "amount [10.5] is not"},
        {"queryPositionDetail", "'current_amount': 10", "Volume", 0, ""},
        {"queryPositionDetail", "'current_amount': true, 'real_drop_amountB': 3", "Volume", -2, ""},
        {"queryOrder", "'entrust_amount': 10, 'business_amount': 0.5", "VolumeTotal", 0, "amount [0.5] is not"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        const LogCapture log("ERROR");
        ask(c.func);
        reply(agentSees(c.func == std::string("queryOrder") ? 338301 : 338307),
              "{'arbithold_id': ' ', " + std::string(c.record) + "}");
        EXPECT_THAT(answer(), Has("{'content': [{'" + std::string(c.field) + "': " + std::to_string(c.lots) + "}]}"));
        const std::string failed = "failed to translate the value of field [" + std::string(c.func) + "|" + c.field;
        const auto lines = log.lines(failed);
        EXPECT_EQ(lines.size(), c.lots == 0 ? 1u : 0u);
        if (*c.why) {
            EXPECT_THAT(lines,
                        testing::ElementsAre(testing::HasSubstr(std::string(c.why) + " a whole number of lots")));
        }
    }
}

// Read by the counter field's type code, then made a value of the host field's type, or through the field's map.
TEST_F(Query, CounterValuesOfEachTypeAsEachKindOfField) {
    const std::pair<const char*, const char*> cases[] = {
        // a text "C16", for a text
        {"'futu_code': 'rb'", "'InstrumentID': 'rb'"},
        {"'futu_code': 5", "'InstrumentID': '5'"},
        {"'futu_code': 2.5", "'InstrumentID': '2.5'"},
        {"'futu_code': true", "'InstrumentID': '1'"},
        // a character "C1", through a map
        {"'entrust_status': '7'", "'OrderStatus': 49"},
        {"'entrust_status': 7", "'OrderStatus': 49"},
        {"'entrust_status': 7.0", "'OrderStatus': 49"},
        {"'entrust_status': true", "'OrderStatus': 98"},
        {"'entrust_status': ''", "'OrderStatus': 0"},
        {"'entrust_status': 'Z'", "'OrderStatus': 0"},
        // an integer "N8", for an int
        {"'entrust_no': '12'", "'RequestID': 12"},
        {"'entrust_no': 12.5", "'RequestID': 12"},
        {"'entrust_no': true", "'RequestID': 1"},
        // a decimal "N9.3", for a double
        {"'futu_entrust_price': '3500.5'", "'LimitPrice': 3500.5"},
        {"'futu_entrust_price': 3500", "'LimitPrice': 3500.0"},
        {"'futu_entrust_price': true", "'LimitPrice': 1.0"},
        {"'futu_entrust_price': 'abc'", "'LimitPrice': 0.0"},
        // a decimal "N10.1", for an int: its whole part, from 0.00001 below a whole number that number
        {"'entrust_amount': 9.999999", "'VolumeTotalOriginal': 10"},
        {"'entrust_amount': '4'", "'VolumeTotalOriginal': 4"},
        {"'entrust_amount': 2.5", "'VolumeTotalOriginal': 2"},
        {"'entrust_amount': false", "'VolumeTotalOriginal': 0"},
    };
    for (const auto& [record, content] : cases) {
        SCOPED_TRACE(record);
        ask("queryOrder");
        reply(agentSees(338301), "{" + std::string(record) + "}");
        EXPECT_THAT(answer(), Has("{'content': [{" + std::string(content) + "}]}"));
    }
    // Any other BSON type fails the record, and so the answer.
    for (const char* record : {"'futu_code': {}", "'futu_entrust_price': [{}]"}) {
        SCOPED_TRACE(record);
        ask("queryOrder");
        reply(agentSees(338301), "{" + std::string(record) + "}");
        EXPECT_THAT(textAt(answer(), "ErrorMsg"), testing::HasSubstr("undef value type of field"));
    }
}

TEST_F(Query, SettlementWithoutADayIsRefusedNamingIt) {
    ask("querySettlementInfo");
    EXPECT_THAT(textAt(answer(), "ErrorMsg"), testing::HasSubstr("none value of field [begin_date] from [TradingDay]"));
}

TEST_F(Query, ValuesThatAreNoneOfTheirCounterFieldsTypeAreNeverSent) {
    const struct {
        const char *func, *params, *refusal;
    } cases[] = {
        {"querySettlementInfo", "'TradingDay': 2020.5", "[begin_date] from [TradingDay] is not a whole number"},
        {"querySettlementInfo", "'TradingDay': '2020-01-02'", "[begin_date] from [TradingDay] is not a number"},
        {"querySettlementInfo", "'TradingDay': true", "[begin_date] from [TradingDay] is a boolean"},
        {"querySettlementInfo", "'TradingDay': {}", "[begin_date] from [TradingDay] is not a number"},
        {"queryOrder", "'ExchangeID': false", "[futu_exch_type] from [ExchangeID] is a boolean"},
        {"queryInstrumentMarginRate", "'HedgeFlag': 'x'", "[hedge_type] from [HedgeFlag] is not a character"},
        {"queryInstrumentMarginRate", "'HedgeFlag': []", "[hedge_type] from [HedgeFlag] is not a character"},
        {"queryAccount", "'fund_account': 'f\\u0001'", "[fund_account] holds a control character"},
        {"queryInstrument", "'futu_code': true", "[futu_code] is a boolean"},
        {"queryPositionDetail", "'futu_exch_type': 'F\\u009f'", "[futu_exch_type] holds a control character"},
        {"queryBusiness", "'entrust_no': '12abc'", "[entrust_no] is not a number"},
        {"queryInstrumentCommissionRate", "'entrust_bs': 311", "[entrust_bs] is not the code of a printable ASCII"},
    };
    for (const auto& c : cases) {
        ask(c.func, c.params);
        const auto refusal = answer();
        EXPECT_THAT(refusal, Has("{'ErrorID': 1003}")) << c.params;
        EXPECT_THAT(textAt(refusal, "ErrorMsg"), testing::HasSubstr("value of field " + std::string(c.refusal)));
    }

    // Had any of them gone out, the agent would see it first. Values of their fields' types go as they did.
    ask("querySettlementInfo", "'TradingDay': 20200102.0");
    agentSees(339851, "'begin_date': '20200102'");
    ask("queryInstrumentMarginRate", "'HedgeFlag': 0, 'entrust_bs': '49'");
    agentSees(338305, "'hedge_type': '', 'entrust_bs': '1'");
}

TEST_F(Query, PagesUntilAShortPage) {
    ask("queryInstrument", "'request_num': 2");
    reply(agentSees(330851, "'request_num': '2', 'position_str': ''"),
          "{'futu_code': 'a'}, {'futu_code': 'b', 'position_str': 'P'}");
    reply(agentSees(330851, "'request_num': '1000', 'position_str': 'P'"), "{'futu_code': 'c'}");
    EXPECT_THAT(answer(), Has("{'content': [{'InstrumentID': 'a'}, {'InstrumentID': 'b'}, {'InstrumentID': 'c'}]}"));
}

TEST_F(Query, OfManyPagesIsAnsweredAfterCallsSentBehindIt) {
    ask("queryInstrument", "'request_num': 1");
    const std::int64_t querySeq = seq;
    const net::Frame firstPage = agentSees(330851);
    ask("queryAccount");
    reply(agentSees(338300), "{'enable_balance': 1}");
    EXPECT_EQ(client.receive().seq, querySeq + 1);

    // The next page is asked for only once the first has come.
    reply(firstPage, "{'futu_code': 'a', 'position_str': 'P'}");
    reply(agentSees(330851, "'position_str': 'P'"));
    const net::Frame query = client.receive();
    EXPECT_EQ(query.seq, querySeq);
    EXPECT_THAT(query.body, Has("{'content': [{'InstrumentID': 'a'}]}"));
}

TEST_F(Query, NeverPassesACutListOffAsWhole) {
    for (const char* page : {"[{'futu_code': 'no position'}]", "[5]"}) {
        ask("queryInstrument", "'request_num': 1");
        agent.send(
            net::Frame::answer(agentSees(330851).seq, doc("{'error_no': 0, 'records': " + std::string(page) + "}")));
        EXPECT_THAT(answer(), Has("{'ErrorID': 1999}"));
    }
}

TEST_F(Query, AnswerWithAnElementThatIsNoRecordIsUnread) {
    const std::pair<const char*, const char*> pages[] = {
        {"[{'futu_code': 'rb', 'entrust_bs': '2'}, 5]", "record 2"},
        {"['x', {'futu_code': 'rb', 'entrust_bs': '2'}]", "record 1"},
    };
    for (const auto& [page, place] : pages) {
        ask("queryPositionStatic");
        agent.send(
            net::Frame::answer(agentSees(338303).seq, doc("{'error_no': 0, 'records': " + std::string(page) + "}")));
        EXPECT_THAT(answer(), Is("{'success': false, 'ErrorID': 1999, 'ErrorMsg': 'handle resp error, " +
                                 std::string(place) + " of the answer is not a document'}"));
    }

    // On a later page, its place counts the records of the pages before it.
    ask("queryInstrument", "'request_num': 2");
    reply(agentSees(330851, "'request_num': '2', 'position_str': ''"),
          "{'futu_code': 'a'}, {'futu_code': 'b', 'position_str': 'P'}");
    agent.send(net::Frame::answer(agentSees(330851, "'position_str': 'P'").seq,
                                  doc("{'error_no': 0, 'records': [{'futu_code': 'c'}, 5]}")));
    EXPECT_THAT(answer(), Has("{'ErrorID': 1999, 'ErrorMsg': 'handle resp error, record 4 of the answer is not a "
                              "document'}"));
}

TEST_F(Query, IntegerFieldsTakeWholeNumbersOnly) {
    for (const char* given :
         {"99.5", "'12.5'", "-0.5", "0.49", "'  7 lots'", "'7 '", "'inf'", "1e30", "'0x10'", "4.999999", "'1e-310'"}) {
        ask("queryInstrument", std::string("'request_num': ") + given);
        EXPECT_THAT(answer(), Has("{'ErrorID': 1003}")) << given;
    }

    // Had any of them gone out, the agent would see it first.
    const struct {
        const char *given, *sent;
    } cases[] = {{"100.0", "100"}, {"'12'", "12"}, {"'+7'", "7"}, {"'5.000'", "5"}, {"{'$numberLong': '20'}", "20"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        ask("queryInstrument", std::string("'request_num': ") + c.given);
        reply(agentSees(330851, std::string("'request_num': '") + c.sent + "'"));
        EXPECT_THAT(answer(), Has("{'success': true}"));
    }
}

} // namespace
} // namespace test
