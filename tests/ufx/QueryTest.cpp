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
    const std::pair<const char*, const char*> cases[] = {
        {"'SHFE'", "F3"},
        {"'CZCE'", "F1"},
        {"'DCE'", "F2"},
        {"'CFFEX'", "F4"},
        // A host that sends the counter's code already, or an exchange that the map lacks, is taken at its word.
        {"'F2'", "F2"},
        {"'INE'", "INE"},
        {"''", ""},
        {"null", ""},
    };
    for (const auto& [given, sent] : cases) {
        ask("queryBusiness", "'ExchangeID': " + std::string(given));
        reply(agentSees(338302, "'futu_exch_type': '" + std::string(sent) + "'"), "{'business_id': 't'}");
        EXPECT_THAT(answer(), Has("{'content': [{'TradeID': 't'}]}")) << given;
    }
}

TEST_F(Query, ThatNoCounterFunctionServesIsAnsweredWithoutRecords) {
    ask("queryExchange");
    EXPECT_THAT(answer(), Is("{'success': true, 'records_num': 0, 'content': []}"));
}

TEST_F(Query, SettlementWithoutADayIsRefused) {
    ask("querySettlementInfo");
    EXPECT_THAT(textAt(answer(), "ErrorMsg"), testing::HasSubstr("none value of field [begin_date]"));
}

TEST_F(Query, PagesUntilAShortPage) {
    ask("queryInstrument", "'request_num': 2");
    reply(agentSees(330851, "'request_num': '2', 'position_str': ''"),
          "{'futu_code': 'a'}, {'futu_code': 'b', 'position_str': 'P'}");
    reply(agentSees(330851, "'request_num': '1000', 'position_str': 'P'"), "{'futu_code': 'c'}");
    EXPECT_THAT(answer(), Has("{'content': [{'InstrumentID': 'a'}, {'InstrumentID': 'b'}, {'InstrumentID': 'c'}]}"));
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

TEST_F(Query, SendsIntegerFieldsRoundedHalfAwayFromZero) {
    const struct {
        const char *given, *sent;
    } cases[] = {{"99.5", "100"}, {"'12.5'", "13"}, {"-0.5", "-1"}, {"0.49", "0"}, {"'  7 lots'", "7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        ask("queryInstrument", std::string("'request_num': ") + c.given);
        reply(agentSees(330851, std::string("'request_num': '") + c.sent + "'"));
        EXPECT_THAT(answer(), Has("{'success': true}"));
    }
}

} // namespace
} // namespace test
