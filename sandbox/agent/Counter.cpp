/*
 * Answers a broker's numbered function calls from accounts and contracts that are read from the
 * configuration and kept in memory. Each call goes through onCall: its parameters become a map,
 * execute checks the password and picks a handler, and the handler's keyed records are cut to a
 * page and encoded as BSON. Orders and cancellations also queue reports, which go to the account's
 * subscribers once the answer is sent. A refusal or a malformed call becomes an answer with an
 * error number.
 */
#include "Counter.h"

#include <algorithm>
#include <boost/algorithm/string/predicate.hpp>
#include <boost/format.hpp>
#include <ctime>
#include <sstream>
#include <utility>

#include "bson/BSONObjBuilder.h"
#include "utils/Date.h"
#include "utils/Encoding.h"

namespace sandbox {
namespace {

using Record = Counter::Record;
using Records = Counter::Records;
using Keyed = Counter::Keyed;

// execute dispatches on these numbers, except for the two reports, whose numbers go out as the
// func_id of a pushed message.
enum Function {
    CONTRACTS = 330851,
    LOGIN = 331100,
    ORDER = 338202,
    SPREAD_ORDER = 338204,
    CANCEL = 338217,
    FUNDS = 338300,
    ORDERS = 338301,
    TRADES = 338302,
    POSITIONS = 338303,
    FEE_RATES = 338304,
    MARGIN_RATES = 338305,
    POSITION_DETAILS = 338307,
    LOGIN_CONFIG = 338332,
    STATEMENT = 339851,
    SUBSCRIBE = 620001,
    TRADE_REPORT = 620002,
    ORDER_REPORT = 620003,
};

constexpr int MAX_LOTS = 100000;
// The largest 32-bit int, 2147483647, has ten digits, so the keys of order and trade numbers all
// have the same length.
constexpr std::size_t KEY_DIGITS = 10;
const std::map<std::string, std::string> EXCHANGE_CODES = {
    {"CZCE", "F1"}, {"DCE", "F2"}, {"SHFE", "F3"}, {"CFFEX", "F4"}};

// Takes a name or a code: "DCE" becomes "F2", while "F2" or an unknown text comes back as it is.
std::string exchangeCode(const std::string& either) {
    return EXCHANGE_CODES.count(either) ? EXCHANGE_CODES.at(either) : either;
}

// Packs the local time into one number, HHMMSS without leading zeros: 09:05:07 gives 90507.
int timeOfDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour * 10000 + local.tm_min * 100 + local.tm_sec;
}

/// A number's key, with as many leading zeros as make keys sort as their numbers do.
std::string numberKey(int number) {
    // 42 becomes "0000000042". Without the padding "10" would sort before "9", and paging would
    // follow that order. The min keeps the unsigned subtraction from wrapping.
    const std::string digits = std::to_string(number);
    return std::string(KEY_DIGITS - std::min(digits.size(), KEY_DIGITS), '0') + digits;
}

/// An answer of one record.
Keyed only(Record record) {
    return {{numberKey(1), std::move(record)}};
}

// insert leaves existing keys alone, so where both records have a field the first one's value
// stays. Callers rely on this to override fields.
Record joined(Record first, const Record& rest) {
    first.insert(rest.begin(), rest.end());
    return first;
}

// An order fills completely or not at all, so the traded amount is either 0 or all its lots.
// Amounts are stored as doubles because the variant keeps the type it is given, and that type goes
// into the answer.
Record legRecord(const Account& account, const Order& order, const Leg& leg) {
    const double traded = order.status == Order::Filled ? order.lots : 0;
    return {{"fund_account", account.id},
            {"futures_account", account.futuresAccount},
            {"entrust_no", order.number},
            {"futu_exch_type", leg.contract->exchange},
            {"futu_code", leg.contract->code},
            {"arbit_code", order.spreadCode},
            {"entrust_bs", std::string(leg.buy ? "1" : "2")},
            {"futures_direction", order.offset},
            {"hedge_type", order.hedge},
            {"entrust_prop", order.property},
            {"futu_entrust_price", order.price},
            {"entrust_amount", 1.0 * order.lots},
            {"business_amount", traded},
            {"total_business_amount", traded},
            {"entrust_status", std::string(1, order.status)},
            {"entrust_time", order.time},
            {"init_date", utils::secondsToDate(std::time(nullptr))}};
}

// A spread order is shown by its first leg. Its trades are listed leg by leg.
Record orderRecord(const Account& account, const Order& order) {
    return legRecord(account, order, order.legs.front());
}

/// Serves as a trade and as a position's detail.
Record tradeRecord(const Account& account, const Trade& trade) {
    const Order& order = account.orders[trade.order];
    const Contract& contract = *order.legs[trade.leg].contract;
    // Works out the number from the trade's address, so the argument must be an element of
    // account.trades and not a copy. The first element gives "T1".
    const std::string id = "T" + std::to_string(&trade - account.trades.data() + 1);
    // An opening trade of 5 lots with 3 left has a drop_amount of 2. A closing trade holds
    // nothing, so its drop_amount is all its lots.
    return joined({{"business_id", id},
                   {"business_no", id},
                   {"business_time", order.time},
                   {"futu_business_price", contract.price},
                   {"futu_open_price", contract.price},
                   {"square_price", contract.price},
                   {"current_amount", 1.0 * trade.held},
                   {"real_drop_amountB", 0.0},
                   {"drop_amount", order.lots - trade.held},
                   {"hold_margin", contract.margin(trade.held)},
                   {"exch_hold_margin", contract.margin(trade.held)},
                   {"futuleg_no", static_cast<int>(trade.leg) + 1},
                   {"open_date", utils::secondsToDate(std::time(nullptr))},
                   {"arbithold_id", order.spreadCode.empty() ? "" : std::to_string(order.number)}},
                  legRecord(account, order, order.legs[trade.leg]));
}

/// Keyed by the trade's number.
Keyed tradeRecords(const Account& account, bool heldOnly) {
    // The key is the position in the list plus one, the same number as in the trade's id, so it
    // stays put when heldOnly leaves out other trades.
    Keyed records;
    for (std::size_t index = 0; index < account.trades.size(); ++index)
        if (!heldOnly || account.trades[index].held > 0)
            records.emplace(numberKey(static_cast<int>(index) + 1), tradeRecord(account, account.trades[index]));
    return records;
}

/// Keyed by the order's number.
Keyed orderRecords(const Account& account) {
    Keyed records;
    for (const Order& order : account.orders)
        records.emplace(numberKey(order.number), orderRecord(account, order));
    return records;
}

/// Keyed by contract, side and hedge; a space sorts before any character of a contract's code.
Keyed positionRecords(const Account& account) {
    // Adds up the open trades of each key: two of 2 and 3 lots make one position of 5. The
    // remaining fields, such as the open price, come from the oldest of these trades, because the
    // details arrive in trade order.
    Keyed positions;
    for (const auto& entry : tradeRecords(account, true)) {
        const Record& detail = entry.second;
        const auto text = [&detail](const char* field) { return std::get<std::string>(detail.at(field)); };
        // The zeros go first so that they win over the detail's own hold_margin; otherwise the
        // first trade's margin would count twice. They must be doubles, or the std::get below
        // would throw.
        const Record empty =
            joined({{"real_current_amount", 0.0}, {"old_current_amount", 0.0}, {"hold_margin", 0.0}}, detail);
        // Adds the empty position only when the key is new; otherwise it returns the running sum.
        Record& sum =
            positions.try_emplace(text("futu_code") + " " + text("entrust_bs") + " " + text("hedge_type"), empty)
                .first->second;
        std::get<double>(sum["real_current_amount"]) += std::get<double>(detail.at("current_amount"));
        std::get<double>(sum["hold_margin"]) += std::get<double>(detail.at("hold_margin"));
    }
    return positions;
}

Record customerRecord(const Account& account) {
    return {{"client_id", account.clientId}, {"client_name", account.name}, {"branch_no", account.branch},
            {"fund_account", account.id},    {"user_token", std::string()}, {"company_name", std::string("模拟期货")}};
}

// Equity is the deposit less fees, with no gain or loss from prices: 100000 with 6 in fees gives
// 99994. The enable and fetch balances also leave out the margin held and the money frozen for
// resting orders.
Record fundsRecord(const Account& account) {
    return {{"fund_account", account.id},
            {"begin_equity_balance", account.deposit},
            {"equity_balance", account.deposit - account.fees},
            {"business_fare", account.fees},
            {"hold_margin", account.margin},
            {"enable_balance", account.available()},
            {"fetch_balance", account.available()}};
}

// The day appears only in the title line. The figures are the account's current ones, whatever day
// is asked for.
Keyed statement(const Account& account, const std::string& day) {
    const auto money =
        boost::format("手续费 %.2f  保证金 %.2f  可用资金 %.2f") % account.fees % account.margin % account.available();
    return {{numberKey(1), Record{{"check_tab_data", "交易结算单 " + day + " " + account.name}}},
            {numberKey(2), Record{{"check_tab_data", money.str()}}}};
}

/// All records, or with a count the page that follows the record whose key is the position string. Each record of a
/// page has its key for a position string, as a counter's has: a record that goes between two pages makes no other
/// go missing.
Records pageOf(const Keyed& all, Counter::Params& params) {
    // With a count of 2 and the position string "0000000002", the page holds records 3 and 4. An
    // absent position string reads as empty, so the listing starts at the first record. A caller
    // gets the next page by sending back the last record's position string.
    Records page;
    if (!params.count("request_num")) {
        for (const auto& entry : all)
            page.push_back(entry.second);
        return page;
    }
    // Raises zero and negative counts to 1 before the conversion to unsigned, which would turn -1
    // into a huge page size. Text that isn't a number makes stoi throw, and onCall answers that as
    // a bad call.
    const std::size_t wanted = std::max(std::stoi(params["request_num"]), 1);
    // upper_bound looks for the first key after the string, so it works even if the record with
    // that key has since left the list, as a closed position does.
    for (auto next = all.upper_bound(params["position_str"]); next != all.end() && page.size() < wanted; ++next)
        page.push_back(joined({{"position_str", next->first}}, next->second));
    return page;
}

bson::BSONObj withRecords(bson::BSONObjBuilder& head, const Records& records) {
    // Text is kept as UTF-8 in memory and becomes GBK only here, on its way out. Numbers keep
    // their type, int or double.
    head.appendArray("records", records.size(), [&](bson::BSONObjBuilder& out, std::size_t index) {
        for (const auto& field : records[index]) {
            if (const auto* text = std::get_if<std::string>(&field.second))
                out.append(field.first, utils::utf82gbk(*text));
            else
                std::visit([&](const auto& number) { out.append(field.first, number); }, field.second);
        }
    });
    return head.obj();
}

bson::BSONObj refused(const Refusal& refusal) {
    return bson::BSONObjBuilder()
        .append("error_no", refusal.code)
        .append("error_info", utils::utf82gbk(refusal.text))
        .obj();
}

// Turns the "param" list of name and value pairs into a map. If a name occurs twice, the later
// value stays.
Counter::Params paramsOf(const bson::BSONObj& request) {
    Counter::Params params;
    for (const auto& element : request.getField("param").elements()) {
        const bson::BSONObj param = element.asObject();
        params[std::string(param.getField("name").asString())] = param.getField("value").asString();
    }
    return params;
}

} // namespace

// Reads "contract." and "account." sections and skips others. The part after the first dot is the
// id, so [account.1001] describes account 1001.
Counter::Counter(const utils::Configuration& config) {
    for (const std::string& section : config.sections()) {
        const std::string id = section.substr(section.find('.') + 1);
        // Throws when the setting doesn't begin with a number, so the counter can't be built with,
        // say, a contract that has no price.
        const auto number = [&](const char* key) {
            double value = 0;
            if (!(std::istringstream(config.read(section, key)) >> value))
                throw std::runtime_error("setting [" + section + "] " + key + " is not a number");
            return value;
        };
        if (boost::starts_with(section, "contract.")) {
            // The values must follow the order of Contract's members, as they are assigned by
            // position. Orders and holdings keep pointers to these map entries, so an entry must
            // stay in place once trading has begun.
            contracts_[id] = {id,
                              config.read(section, "exchange"),
                              config.read(section, "name"),
                              number("price"),
                              number("multiplier"),
                              number("margin_ratio"),
                              number("fee")};
        } else if (boost::starts_with(section, "account.")) {
            Account& account = accounts_[id];
            account.id = id;
            account.password = config.read(section, "password");
            account.clientId = config.read(section, "client_id");
            account.futuresAccount = config.read(section, "futures_account");
            account.name = config.read(section, "name");
            account.branch = config.readInt(section, "branch_no", 0);
            account.deposit = number("balance");
        }
    }
}

// Each call gets one answer under its own sequence number, whether it succeeds or not. Refusal
// doesn't derive from std::exception and so needs its own handler; what stoi and stod throw on bad
// text ends in the second one.
void Counter::onCall(const net::NetConnectionPtr& link, const net::Frame& call) {
    bson::BSONObj result;
    try {
        Params params = paramsOf(call.body);
        const Records records = pageOf(execute(call.body.getField("func_no").asInt32(), params, link), params);
        result = withRecords(bson::BSONObjBuilder().append("error_no", 0), records);
    } catch (const Refusal& refusal) {
        result = refused(refusal);
    } catch (const std::exception&) {
        result = refused({BAD_CALL, "请求格式错误"});
    }
    link->send(net::Frame::answer(call.seq, result));
    // Goes after the answer, so the caller learns its order's number before any report about it.
    // The exchange empties the queue, so that no report goes out again with the next call.
    for (const auto& [account, frame] : std::exchange(reports_, {}))
        for (const auto& subscriber : subscribers_[account])
            subscriber->send(frame);
}

// One link may have subscribed to several accounts, so it is removed from all of them; otherwise
// later reports would still be sent to it.
void Counter::onEnd(const net::NetConnectionPtr& link) {
    for (auto& entry : subscribers_)
        entry.second.erase(link);
}

Account& Counter::authenticate(const std::string& id, const std::string& password) {
    const auto found = accounts_.find(id);
    // An empty password is refused even if the account is configured with one, which also covers a
    // call without the parameter. An unknown account and a wrong password get the same refusal.
    if (found == accounts_.end() || password.empty() || found->second.password != password)
        throw Refusal{BAD_PASSWORD, "账号或密码错误"};
    return found->second;
}

// Each call is authenticated, not just the login, so no session is kept per link. A login names
// its account in a different parameter from the other functions. Reading params with [] adds an
// absent one as empty text, which the handlers then treat as not given.
Keyed Counter::execute(int funcNo, Params& params, const net::NetConnectionPtr& link) {
    Account& account = authenticate(params[funcNo == LOGIN ? "account_content" : "fund_account"], params["password"]);
    switch (funcNo) {
        case LOGIN: return only(customerRecord(account));
        case LOGIN_CONFIG: return only({{"config_no", 1}, {"config_status", 1}});
        // The subscribers are a set, so subscribing twice on one link doesn't double its reports.
        case SUBSCRIBE: subscribers_[account.id].insert(link); return only({{"sub_type", 1}});
        case ORDER:
        case SPREAD_ORDER: return only(placeOrder(account, params, funcNo == SPREAD_ORDER));
        case CANCEL: return only(cancelOrder(account, params));
        case FUNDS: return only(fundsRecord(account));
        case ORDERS: return orderRecords(account);
        case TRADES: return tradeRecords(account, false);
        case POSITIONS: return positionRecords(account);
        case POSITION_DETAILS: return tradeRecords(account, true);
        // One record carries the name, the margin ratio and the fee, so these three functions
        // share it.
        case CONTRACTS:
        case FEE_RATES:
        case MARGIN_RATES: return contractRecords(params);
        case STATEMENT: return statement(account, params["begin_date"]);
        default: throw Refusal{BAD_CALL, "功能号不存在"};
    }
}

// Refuses an unknown code. The result refers to the entry in contracts_, whose address orders keep
// and contractRecords compares.
const Contract& Counter::contract(const std::string& code) const {
    if (!contracts_.count(code))
        throw Refusal{UNKNOWN_CONTRACT, "合约不存在"};
    return contracts_.at(code);
}

/// Keyed by code.
Keyed Counter::contractRecords(Params& params) const {
    // Without a code all contracts are listed; with one, only that contract, and an unknown code
    // is refused rather than answered with an empty list.
    const Contract* wanted = params["futu_code"].empty() ? nullptr : &contract(params["futu_code"]);
    Keyed records;
    for (const auto& [code, each] : contracts_)
        if (!wanted || wanted == &each)
            records.emplace(code, Record{{"futu_code", code},
                                         {"futu_exch_type", each.exchange},
                                         {"futu_name", each.name},
                                         {"hedge_type", params["hedge_type"]},
                                         {"open_ratio", each.marginRatio},
                                         {"open_margin", 0.0},
                                         {"open_drop_ratio", 0.0},
                                         {"open_drop_fare", each.fee}});
    return records;
}

// Builds the order from text parameters, places it and tries to fill it at once. The returned
// record shows the state after that attempt, so an order that fills is answered as filled.
Record Counter::placeOrder(Account& account, Params& params, bool spread) {
    const bool buy = params["entrust_bs"] == "1";
    Order wanted{{{&contract(params["futu_code"]), buy}},
                 params["futures_direction"],
                 params["hedge_type"],
                 params["entrust_prop"],
                 params["arbit_code"]};
    // The second leg takes the opposite side: buying the spread buys the first contract and sells
    // the second, in line with the price difference that decides a fill.
    if (spread)
        wanted.legs.push_back({&contract(params["second_code"]), !buy});
    wanted.price = params["futu_entrust_price"].empty() ? 0 : std::stod(params["futu_entrust_price"]);
    wanted.lots = std::stoi(params["entrust_amount"]);
    wanted.time = timeOfDay();
    // Runs before the order is placed, so a refused call leaves no trace. The side is checked here
    // because buy alone can't tell "2" from any other text.
    if (wanted.lots < 1 || wanted.lots > MAX_LOTS || wanted.offset.empty() || (!buy && params["entrust_bs"] != "2"))
        throw Refusal{BAD_CALL, "委托数量或方向错误"};

    Order& order = account.place(std::move(wanted));
    // Recorded before the fill is tried, so subscribers see the order resting first and its trades
    // afterwards.
    report(account, ORDER_REPORT, orderRecord(account, order));
    // tryFill adds one trade per leg, so a filled spread reports two trades and an order left
    // resting none. It adds no orders, so the reference to this one stays valid.
    const std::size_t firstNew = account.trades.size();
    account.tryFill(order);
    for (std::size_t index = firstNew; index < account.trades.size(); ++index)
        report(account, TRADE_REPORT, tradeRecord(account, account.trades[index]));
    return orderRecord(account, order);
}

Record Counter::cancelOrder(Account& account, Params& params) {
    const int number = std::stoi(params["entrust_no"]);
    const std::string exchange = exchangeCode(params["futu_exch_type"]);
    // Guards the index in the next check. An unknown number passes on to Account::cancel, which
    // refuses it.
    const bool known = number > 0 && number <= static_cast<int>(account.orders.size());
    // An empty exchange skips the check. A given one may be a name or a code and must be the first
    // leg's exchange.
    if (known && !exchange.empty() && account.orders[number - 1].legs.front().contract->exchange != exchange)
        throw Refusal{NOT_CANCELLABLE, "交易所不符"};
    Record record = orderRecord(account, account.cancel(number));
    report(account, ORDER_REPORT, record);
    return record;
}

// Only queues the message. onCall sends it after the answer to the call that caused it.
void Counter::report(const Account& account, int funcNo, const Record& record) {
    const auto body =
        withRecords(bson::BSONObjBuilder().append("func_id", funcNo).append("account", account.id), {record});
    reports_.emplace_back(account.id, net::Frame::notification("pushData", body));
}

} // namespace sandbox
