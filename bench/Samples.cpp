/*
 * Builds the settings, requests and counter answers that the measurements use, and checks the
 * answers that come back. Counter records are made from the protocol's function table: a field's
 * type picks the kind of value, its name and the record's number pick the value itself. Nothing is
 * random, so the same number gives the same record in every run.
 */
#include "Samples.h"

#include <map>

#include "Measure.h"
#include "UfxProtocol.h"
#include "bson/BSONObjBuilder.h"

namespace bench {
namespace {

using namespace broker::ufx;

// A field without a rule of its own gets "1". The two sides alternate: record 1 gets "1" as its
// entrust_bs, record 2 gets "2".
std::string textValue(const UfxFieldDef& field, std::size_t number) {
    static const std::map<std::string, std::string> fixed = {
        {"futures_account", CLIENT_ID},
        {"fund_account", ACCOUNT},
        {"entrust_prop", "F0"},
        {"futu_exch_type", "F3"},
        {"entrust_status", "7"},
        {"money_type", "CNY"},
        {"futu_name", "\xC2\xDD\xCE\xC6\xB8\xD6"}, // GBK
    };
    if (field.name == "position_str")
        return std::to_string(number);
    if (field.name == "futu_code")
        return contractCode(number);
    if (field.name == "entrust_bs")
        return number % 2 ? "1" : "2";
    const auto found = fixed.find(field.name);
    return found == fixed.end() ? "1" : found->second;
}

// The ranges keep business_amount, 1 to 5, below entrust_amount, 10 to 16. Record 8 gets 4 and 11,
// and 3408.5 in any other decimal field.
double decimalValue(const UfxFieldDef& field, std::size_t number) {
    if (field.name == "entrust_amount")
        return 10.0 + number % 7;
    return field.name == "business_amount" ? 1.0 + number % 5 : 3400.5 + number % 100;
}

int integerValue(const UfxFieldDef& field, std::size_t number) {
    // The remainder keeps the last two digits between 00 and 59: record 61 gets 103001.
    return static_cast<int>(field.name == "entrust_time" ? 103000 + number % 60 : number);
}

void appendField(bson::BSONObjBuilder& record, const UfxFieldDef& field, std::size_t number) {
    if (isTextCode(field.type))
        record.append(field.name, textValue(field, number));
    else if (isDecimalCode(field.type))
        record.append(field.name, decimalValue(field, number));
    else
        record.append(field.name, integerValue(field, number));
}

} // namespace

std::string hostSettings(const std::string& agentAddress) {
    return "[connection]\nserver_addr=" + agentAddress + "\n[localconfig]\nlocal_config_opstation=" + STATION + "\n";
}

std::string agentSettings() {
    std::string text =
        "[contract.rb2705]\nexchange=F3\nname=rebar\nprice=3500\nmultiplier=10\nmargin_ratio=0.1\nfee=3\n";
    // The loop variable is a std::string because + cannot join a literal to a plain character
    // pointer.
    for (const std::string account : {ACCOUNT, OTHER_ACCOUNT, THIRD_ACCOUNT})
        text += "[account." + account + "]\npassword=" + PASSWORD + "\nclient_id=" + CLIENT_ID +
                "\nname=trader\nbranch_no=" + std::to_string(BRANCH) + "\nbalance=1e12\n";
    return text;
}

bson::BSONObj loginParams(const std::string& account) {
    bson::BSONObjBuilder params;
    params.append("userName", account).append("password", PASSWORD).append("addresses", "x");
    return params.obj();
}

bson::BSONObj orderParams() {
    bson::BSONObjBuilder params;
    params.append("InstrumentID", "rb2705").append("ExchangeID", "SHFE");
    // int{'0'} stores the character's code, the number 48, and not the text "0".
    params.append("Direction", int{'0'}).append("OffsetFlag", int{'0'}).append("HedgeFlag", int{'1'});
    params.append("OrderPriceType", int{'2'}).append("Volume", 2).append("Price", 3400.5).append("OrderRef", "17");
    return params.obj();
}

bson::BSONObj loginResult(const std::string& account) {
    bson::BSONObjBuilder result;
    result.append("error_no", 0).appendArray("records", 1, [&](auto& record, std::size_t) {
        record.append("client_id", CLIENT_ID).append("client_name", "trader").append("user_token", "");
        record.append("branch_no", BRANCH).append("fund_account", account);
    });
    return result.obj();
}

bson::BSONObj counterPage(int funcNo, std::size_t first, std::size_t count) {
    // For a number that the table lacks, func points past the last row and must not be read, hence
    // the check before its fields are used.
    const auto* func = std::find_if(std::begin(UFX_FUNC_TABLE), std::end(UFX_FUNC_TABLE),
                                    [&](const UfxFuncDef& row) { return row.funcNo == funcNo; });
    require(func != std::end(UFX_FUNC_TABLE), "the counter function exists");
    bson::BSONObjBuilder result;
    result.append("error_no", 0).appendArray("records", count, [&](auto& record, std::size_t index) {
        // The index starts at 0, so a page with first = 1000 begins at record 1001 and follows a
        // page of 1000 without a gap or a repeat.
        for (const UfxFieldDef& field : func->answer)
            appendField(record, field, first + index + 1);
    });
    return result.obj();
}

std::string contractCode(std::size_t number) {
    return "rb" + std::to_string(number);
}

bool succeeded(const bson::BSONObj& answer) {
    return answer.getField("success").asBool();
}

std::vector<bson::BSONElement> recordsOf(const bson::BSONObj& answer, std::size_t count) {
    // Looked at before the count, so that a refused query is reported with the host's whole answer
    // and not as a wrong number of records.
    if (!succeeded(answer))
        throw std::runtime_error("the query failed: " + answer.toString());
    auto records = answer.getField("content").elements();
    require(records.size() == count, "the answer has " + std::to_string(count) + " records");
    return records;
}

} // namespace bench
