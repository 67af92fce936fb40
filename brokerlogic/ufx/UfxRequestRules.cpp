// The converter's rules for request fields.
#include <algorithm>
#include <cmath>

#include "Common/BsonValue.h"
#include "Common/Constants.h"
#include "Common/Numbers.h"
#include "Common/Text.h"
#include "Protocol/TypeCode.h"
#include "UfxConstants.h"
#include "UfxPacket.h"
#include "UfxProtocol.h"
#include "UfxProtocolConverter.h"
#include "UfxSession.h"

namespace broker::ufx {
namespace {

using namespace std::string_view_literals;

constexpr char INSTRUMENT_ID[] = "InstrumentID";
constexpr char MACHINE_INFO[] = "MachineInfo";
constexpr char OP_STATION[] = "op_station";
constexpr char EXCHANGE_ID[] = "ExchangeID";
/// The host's fields that the rules read.
constexpr std::string_view RULE_SOURCES[] = {INSTRUMENT_ID, MACHINE_INFO};

constexpr char ISSUE_TYPE_REPORTS[] = "33101";
constexpr char HEDGE_TYPE_SPREAD[] = "2";
constexpr char DCE_SPREAD_CONDITION[] = "3";
constexpr char WEAVE_DCE[] = "1";
constexpr char WEAVE_CALENDAR[] = "7";
constexpr char WEAVE_INTER_PRODUCT[] = "8";

const UfxSession& sessionOf(const BaseReq& request) {
    return static_cast<const UfxSession&>(*request.session);
}

/// Every request of this layer is made as a UfxReq.
const UfxSession::LoginData& loginOf(const BaseReq& request) {
    return static_cast<const UfxReq&>(request).loginData();
}

template <std::string UfxSession::LoginData::*Member>
std::string fromLogin(const BaseReq& request) {
    return loginOf(request).*Member;
}

std::string clientId(const BaseReq& request) {
    return request.funcName == FUNC_LOGIN ? "" : loginOf(request).clientId;
}

std::string issueType(const BaseReq&) {
    return ISSUE_TYPE_REPORTS;
}

std::string fullPage(const BaseReq&) {
    return std::to_string(UFX_PAGE_SIZE);
}

bool isSpreadOn(const BaseReq& request, const char* exchange) {
    return request.content->get_value("hedge_type") == HEDGE_TYPE_SPREAD &&
           request.content->get_value("futu_exch_type") == exchange;
}

std::string spreadProperty(const BaseReq& request) {
    if (isSpreadOn(request, UFX_EXCH_CZCE))
        return UFX_PROP_SPREAD_CZCE;
    return isSpreadOn(request, UFX_EXCH_DCE) ? UFX_PROP_SPREAD_DCE : "";
}

std::string spreadCondition(const BaseReq& request) {
    return isSpreadOn(request, UFX_EXCH_DCE) ? DCE_SPREAD_CONDITION : "";
}

constexpr std::string_view LEG_SEPARATORS = "& ";
constexpr std::size_t PREFIX = 0;
constexpr std::size_t FIRST_LEG = 1;
constexpr std::size_t SECOND_LEG = 2;

/// A CZCE spread's kind is in its prefix; its legs are contracts, whose codes may hold the same letters.
std::string weaveType(const BaseReq& request) {
    if (!isSpreadOn(request, UFX_EXCH_CZCE))
        return isSpreadOn(request, UFX_EXCH_DCE) ? WEAVE_DCE : "";
    const std::string instrument = hostText(request, INSTRUMENT_ID);
    const std::string_view prefix = std::string_view(instrument).substr(PREFIX, instrument.find(' '));
    if (contains(prefix, "SPD"))
        return WEAVE_CALENDAR;
    return contains(prefix, "IPS") ? WEAVE_INTER_PRODUCT : "";
}

/// A piece of a spread's `InstrumentID`, which reads "PREFIX first&second".
std::string spreadPiece(const BaseReq& request, std::string_view separators, std::size_t index) {
    const auto pieces = splitAt(hostText(request, INSTRUMENT_ID), separators);
    return index < pieces.size() ? pieces[index] : "";
}

std::string firstLeg(const BaseReq& request) {
    return spreadPiece(request, LEG_SEPARATORS, FIRST_LEG);
}

std::string secondLeg(const BaseReq& request) {
    return spreadPiece(request, LEG_SEPARATORS, SECOND_LEG);
}

std::string bothLegs(const BaseReq& request) {
    return spreadPiece(request, " ", 1);
}

constexpr int ANY_FUNCTION = 0;

/// Step 3 (rule) of a request field's value: for a field that neither its row's host field nor a host parameter of
/// its name filled.
struct RequestRule {
    std::string_view field;
    std::string (*value)(const BaseReq&);
    /// What it reads besides the counter fields filled before it: a host field, or LOGIN_ANSWER; empty for neither.
    std::string_view reads;
    int onlyFor = ANY_FUNCTION; ///< the counter function whose field it fills
};

/// What the session kept of the login's answer, which a login itself does not have yet.
constexpr std::string_view LOGIN_ANSWER = "the login's answer";

// clang-format off
constexpr RequestRule REQUEST_RULES[] = {
    {"op_branch_no",        fromLogin<&UfxSession::LoginData::branchNo>,    LOGIN_ANSWER},
    {"client_id",           clientId,                                       LOGIN_ANSWER},
    {"issue_type",          issueType,                                      ""},
    {"password",            fromLogin<&UfxSession::LoginData::password>,    LOGIN_ANSWER},
    {UFX_REQUEST_NUM_FIELD, fullPage,                                       ""},
    {"branch_no",           fromLogin<&UfxSession::LoginData::branchNo>,    LOGIN_ANSWER},
    {"fund_account",        fromLogin<&UfxSession::LoginData::fundAccount>, LOGIN_ANSWER},
    {"entrust_prop",        spreadProperty,                                 ""},
    {"time_condition",      spreadCondition,                                ""},
    {"volume_condition",    spreadCondition,                                ""},
    {"weave_type",          weaveType,                                      INSTRUMENT_ID},
    {"futu_code",           firstLeg,                                       INSTRUMENT_ID, UFX_SPREAD_ORDER},
    {"second_code",         secondLeg,                                      INSTRUMENT_ID, UFX_SPREAD_ORDER},
    {"arbit_code",          bothLegs,                                       INSTRUMENT_ID, UFX_SPREAD_ORDER},
};
// clang-format on

bool fillsFor(const RequestRule& rule, int funcNo) {
    return rule.onlyFor == ANY_FUNCTION || rule.onlyFor == funcNo;
}

/// The rule of "op_station", which is the converter's own: the one past those of the table.
constexpr int OP_STATION_RULE = static_cast<int>(std::size(REQUEST_RULES));

/// A host value as it was sent, and as it was read for its field.
struct Given {
    const bson::BSONElement& sent;
    const HostValue& read;
    const unity_req& request;
};

/// What a value that could be read must also be. A rule returns what the value is not, or null when it holds.
using ValueRule = const char* (*)(const Given& value);

/// `entrust_amount` has 10 digits.
constexpr std::int64_t MOST_LOTS = 9'999'999'999;
constexpr int LARGEST_CHARACTER_CODE = 255;

bool isBoolean(const bson::BSONElement& sent) {
    return sent.type() == bson::BSONType::Bool;
}

bool isBoolean(const Given& value) {
    return isBoolean(value.sent);
}

bool isWholeNumber(const bson::BSONElement& sent) {
    return sent.type() == bson::BSONType::Int32 || sent.type() == bson::BSONType::Int64;
}

/// Lots as the counter counts them: a whole number (2.0 and "2" are 2) above 0 that fits the counter's field. One
/// given as an integer is taken as it is, never through a double, which would round a long one.
const char* lotCount(const Given& value) {
    std::optional<std::int64_t> lots;
    if (isWholeNumber(value.sent)) {
        lots = readInt64(value.sent, "Volume");
    } else {
        const double* read = value.read.real();
        if (!read)
            throw boost::bad_any_cast();
        const double volume = *read;
        lots = tolerantInteger(volume);
        if (lots && std::abs(volume - static_cast<double>(*lots)) > TOLERANCE)
            lots.reset();
    }
    if (!lots || *lots <= 0)
        return "is not a positive whole number";
    return *lots > MOST_LOTS ? "has more than 10 digits" : nullptr;
}

/// A flag travels as the code of its character. A code that does not fit a character would wrap into another one.
const char* characterCode(const Given& value) {
    const bool fraction =
        value.sent.type() == bson::BSONType::Double && std::trunc(value.sent.asDouble()) != value.sent.asDouble();
    // A text was read as a code already, so it reads again.
    const std::int64_t code = fraction ? -1 : readInt64(value.sent, "");
    return code < 0 || code > LARGEST_CHARACTER_CODE ? "is not a whole number from 0 to 255" : nullptr;
}

const char* notBlank(const Given& value) {
    return value.read.toText().find_first_not_of(' ') == std::string::npos ? "is empty" : nullptr;
}

/// A cancel's reference names the push of its refusal and its answer, as an order's does, where it goes to the
/// counter as a text.
const char* reference(const Given& value) {
    if (isBoolean(value))
        return IS_A_BOOLEAN;
    return value.read.held() == HostValue::Held::Text ? breachOf(value.read.text(), ValueKind::Text) : nullptr;
}

/// Sees the value as it was sent only: 5, 5.0 and "5" are whole, 1.5, "1.5", "x" and true are not.
const char* wholeNumber(const Given& value) {
    std::optional<Failure> failure;
    return findWholeInt(value.sent, "", failure) ? nullptr : "is not a whole number";
}

/// A counter written in C would read a contract code only up to a control character, and no one would see what a
/// character that no screen shows makes of the code; BSON's texts are UTF-8, so bytes that are not are no code.
/// Blanks are left to `codeShape`, as only a spread's code holds one.
const char* instrumentCode(const Given& value) {
    const std::string_view code = value.read.text();
    for (std::size_t start = 0; start <= code.size();) {
        const std::size_t blank = std::min(code.find(' ', start), code.size());
        switch (findUnseen(code.substr(start, blank - start))) {
            case Unseen::NotUtf8: return "is not UTF-8";
            case Unseen::Control: return "holds a control character";
            case Unseen::WhiteSpace: return "holds white space";
            case Unseen::Invisible: return "holds a character that no screen shows";
            case Unseen::Nothing: break;
        }
        start = blank + 1;
    }
    return code.find_first_not_of(' ') == std::string_view::npos ? "is empty" : nullptr;
}

constexpr std::size_t SPREAD_PIECES = 3;

/// Whether the three pieces of a code are joined first by a blank, then by '&'.
bool isSpreadShape(const std::string& code, const std::vector<std::string>& pieces) {
    const std::size_t legsAt = pieces.front().size();
    return code[legsAt] == ' ' && code[legsAt + 1 + pieces[FIRST_LEG].size()] == '&';
}

/// The legs of a spread are cut out of its code at every '&' and every blank, so the code must read PREFIX, one blank,
/// FIRST&SECOND, with no other separator and nothing around it. Any other code holds no blank.
const char* codeShape(const Given& value) {
    const unity_req& request = value.request;
    HostValue scratch;
    const std::string& code = value.read.text();
    if (request.read(scratch, *request.func->get_req_field("HedgeFlag"), "").character() != HEDGE_FLAG_SPREAD)
        return contains(code, ' ') ? "holds white space" : nullptr;
    const auto pieces = splitAt(code, LEG_SEPARATORS);
    const bool whole = pieces.size() == SPREAD_PIECES &&
                       std::none_of(pieces.begin(), pieces.end(), [](const auto& piece) { return piece.empty(); });
    return whole && isSpreadShape(code, pieces) ? nullptr : "is not a spread's code of the form PREFIX FIRST&SECOND";
}

/// Whether an order or a cancel must give a field, or has it checked only when it gives one: neither absent, null nor
/// the empty text.
enum class Presence { Required, IfGiven };

bool isGiven(const bson::BSONElement& sent) {
    return !sent.missing() && sent.type() != bson::BSONType::Null &&
           !(sent.type() == bson::BSONType::String && sent.asString().empty());
}

/// A field of an order or a cancel whose value the counter could take for another. Its value has to be read as the
/// field's type, and then to keep `rule` or to have a pair in the value map to `counterField`. The rule of a field
/// that is checked only when given comes first, and it sees the value as sent: the reading is empty when it failed.
struct CheckedField {
    std::string_view func;
    std::string name;
    Presence presence;
    ValueRule rule;           ///< null: none
    std::string counterField; ///< empty: the value goes through no map
};

constexpr Presence REQUIRED = Presence::Required;
constexpr Presence IF_GIVEN = Presence::IfGiven;

// The code's shape is checked once its hedge flag is known to be good.
// clang-format off
const CheckedField CHECKED_FIELDS[] = {
    {futures::FUNC_ORDER,  INSTRUMENT_ID,    REQUIRED, instrumentCode, ""},
    {futures::FUNC_ORDER,  "Direction",      REQUIRED, characterCode,  "entrust_bs"},
    {futures::FUNC_ORDER,  "OffsetFlag",     REQUIRED, characterCode,  "futures_direction"},
    {futures::FUNC_ORDER,  "HedgeFlag",      REQUIRED, characterCode,  "hedge_type"},
    {futures::FUNC_ORDER,  INSTRUMENT_ID,    REQUIRED, codeShape,      ""},
    {futures::FUNC_ORDER,  "Volume",         REQUIRED, lotCount,       ""},
    {futures::FUNC_ORDER,  "Price",          REQUIRED, nullptr,        ""},
    {futures::FUNC_ORDER,  "OrderPriceType", REQUIRED, characterCode,  "entrust_prop"},
    {futures::FUNC_ORDER,  "ExchangeID",     IF_GIVEN, nullptr,        "futu_exch_type"},
    {futures::FUNC_CANCEL, "OrderSysID",     REQUIRED, notBlank,       ""},
    {futures::FUNC_CANCEL, "SessionID",      IF_GIVEN, wholeNumber,    ""},
    {futures::FUNC_CANCEL, "OrderRef",       IF_GIVEN, reference,      ""},
};
// clang-format on

/// How a breach of a checked field is worded.
std::string refusal(const CheckedField& checked, const char* breach) {
    return formatText(
        checked.presence == REQUIRED ? "value of required unity field [%s] %s" : "value of unity field [%s] %s",
        checked.name, breach);
}

/// A boolean reads as 1 or 0 for a text or a number, which would reach the counter as a value that no one sent.
void refuseBooleans(const unity_req& request, const std::vector<std::string>& fed) {
    for (const bson::BSONElement& param : request.param_fields())
        if (isBoolean(param) && std::binary_search(fed.begin(), fed.end(), param.name()))
            throw formatText("value of unity field [%s] %s", param.name(), IS_A_BOOLEAN);
}

// The checks of `adjust_req_value`.
constexpr int ORDER_NUMBER = 0;
constexpr int EXCHANGE_CODE = 1;

constexpr char ORDER_NUMBER_FIELD[] = "entrust_no";
constexpr char EXCHANGE_TYPE_FIELD[] = "futu_exch_type";

/// The rows of a cancel and of "queryBusiness" take the host's exchange untranslated.
bool takesExchangeAsGiven(const FieldMatchUnit& match) {
    return !match.swap && match.from == EXCHANGE_ID;
}

bool trimsOrderNumber(std::string_view func) {
    return func == futures::FUNC_CANCEL;
}

/// Names the field as the counter knows it and as the host does.
[[noreturn]] void refuse(const BaseReq& request, const std::string& name, const char* reason) {
    throw wrongRequestValue(name, request.funcMatch->getReqFieldMatch(name).from, reason);
}

} // namespace

const char* UfxProtocolConverter::adjustment_of(std::string_view func, const FieldMatchUnit& match) {
    if (match.to == ORDER_NUMBER_FIELD && trimsOrderNumber(func))
        return "trimmed of blanks, and then a whole number";
    if (match.to == EXCHANGE_TYPE_FIELD && takesExchangeAsGiven(match))
        return "a name that an order's map holds as the order's code";
    return nullptr;
}

UfxProtocolConverter::RuleReads UfxProtocolConverter::rule_reads(const std::string& field, int funcNo) {
    if (field == OP_STATION)
        return {{MACHINE_INFO}, false};
    RuleReads reads;
    for (const RequestRule& rule : REQUEST_RULES) {
        if (rule.field != field || !fillsFor(rule, funcNo))
            continue;
        if (rule.reads == LOGIN_ANSWER)
            reads.loginAnswer = true;
        else if (!rule.reads.empty())
            reads.hostFields.emplace_back(rule.reads);
    }
    return reads;
}

bool UfxProtocolConverter::refuses_without(std::string_view func, const std::string& field) {
    return findRow(Rows<CheckedField>(CHECKED_FIELDS), [&](const CheckedField& checked) {
               return checked.func == func && checked.name == field && checked.presence == REQUIRED;
           }) != nullptr;
}

int UfxProtocolConverter::req_rule_of(const platform_field& field) const {
    const auto applies = [&](const RequestRule& rule) { return rule.field == field.name; };
    if (const auto* rule = findRow(Rows<RequestRule>(REQUEST_RULES), applies))
        return static_cast<int>(rule - std::begin(REQUEST_RULES));
    return field.name == OP_STATION ? OP_STATION_RULE : ConversionPlan::NO_RULE;
}

void UfxProtocolConverter::fill_req_field(std::string& value, const ConversionPlan::RequestStep& step,
                                          const PacketPtr& packet) const {
    if (step.rule == OP_STATION_RULE)
        value = op_station(*packet->request, step.kind);
    else if (step.rule == ConversionPlan::NO_RULE)
        return;
    else if (const RequestRule& rule = REQUEST_RULES[step.rule];
             fillsFor(rule, boost::any_cast<int>(packet->request->platformFunc->func_no)))
        value = rule.value(*packet->request);
}

std::string UfxProtocolConverter::op_station(const BaseReq& request, ValueKind kind) const {
    std::string station = isOrderOrCancel(request.funcName) ? hostText(request, MACHINE_INFO) : "";
    if (station.empty())
        return sessionOf(request).opStation;
    lay_out_machine_info(station, MACHINE_INFO);
    // What the host sent reaches the counter as the field's type, whether a layout took it apart or not.
    if (const char* breach = breachOf(station, kind))
        throw wrongRequestValue(OP_STATION, MACHINE_INFO, breach);
    return station;
}

const UfxProtocolConverter::Checks& UfxProtocolConverter::checks() const {
    std::call_once(checksFound_, [this] {
        const UniformProtocol& unity = get_uniform_protocol();
        for (const CheckedField& checked : CHECKED_FIELDS) {
            const uni_func* func = unity.findFunc(std::string(checked.func));
            const uni_field* field = func ? func->find_req_field(checked.name) : nullptr;
            const utils::SwapMap::Entry* map =
                checked.counterField.empty() ? nullptr : get_swap_map().findMap(checked.name, checked.counterField);
            checks_.fields.push_back({func, field, map});
        }
        for (const std::string_view name : {futures::FUNC_ORDER, futures::FUNC_CANCEL}) {
            std::vector<std::string> fed(std::begin(RULE_SOURCES), std::end(RULE_SOURCES));
            for (const FuncMatchUnit& row : get_func_matcher().rows()) {
                if (row.unityFunc != name)
                    continue;
                for (const FieldMatchUnit& match : row.reqMatches) {
                    // A host parameter of the counter field's own name is a source too.
                    fed.push_back(match.to);
                    if (!match.from.empty())
                        fed.push_back(match.from);
                }
            }
            std::sort(fed.begin(), fed.end());
            fed.erase(std::unique(fed.begin(), fed.end()), fed.end());
            checks_.fed.emplace_back(name, std::move(fed));
        }
        checks_.exchangeMap = get_swap_map().findMap("ExchangeID", "futu_exch_type");
    });
    return checks_;
}

void UfxProtocolConverter::check_unity_req(const unity_req& request) const {
    static const std::string noKey;
    const Checks& found = checks();
    for (std::size_t row = 0; row < std::size(CHECKED_FIELDS); ++row) {
        const CheckedField& checked = CHECKED_FIELDS[row];
        const CheckedLookUp& lookUp = found.fields[row];
        if (lookUp.func != request.func && checked.func != request.func->name)
            continue;
        const bson::BSONElement sent = request.get_param(checked.name);
        if (checked.presence == IF_GIVEN && !isGiven(sent))
            continue;
        HostValue scratch;
        // A lookup that found nothing fails as it says.
        const uni_field& field = lookUp.field ? *lookUp.field : *request.func->get_req_field(checked.name);
        std::optional<Failure> unread;
        // Names the field when a value is absent or cannot be read.
        const HostValue& value = request.read(scratch, field, sent, noKey, unread);
        if (unread && checked.presence == REQUIRED)
            unread->raise();
        if (checked.rule)
            if (const char* breach = checked.rule({sent, value, request}))
                throw refusal(checked, breach);
        if (unread)
            unread->raise();
        if (!checked.counterField.empty()) {
            const auto& map = lookUp.map ? *lookUp.map : get_swap_map().getMap(checked.name, checked.counterField);
            if (!map.find(value))
                throw refusal(checked, "has no pair in its value map");
        }
        // The conversion reads it again.
        if (&value == &scratch)
            request.keep(field, std::move(scratch));
    }
    for (const auto& [func, fed] : found.fed)
        if (func == request.func->name)
            refuseBooleans(request, fed);
}

void UfxProtocolConverter::translate_exchange(std::string& value) const {
    const utils::SwapMap::Entry* map = checks().exchangeMap;
    if (!map)
        return;
    HostValue given;
    given.setText(value);
    if (std::optional<std::string> code = map->findString(given))
        value = std::move(*code);
}

int UfxProtocolConverter::req_adjustment_of(const platform_field& field) const {
    if (field.name == ORDER_NUMBER_FIELD)
        return ORDER_NUMBER;
    if (field.name == EXCHANGE_TYPE_FIELD)
        return EXCHANGE_CODE;
    return ConversionPlan::NO_RULE;
}

void UfxProtocolConverter::adjust_req_value(std::string& value, const ConversionPlan::RequestStep& step,
                                            const bson::BSONObj& /*params*/, const BaseReqPtr& request) const {
    const std::string& name = step.field->name;
    const FieldMatchUnit& match = step.match ? *step.match : request->funcMatch->getReqFieldMatch(name);
    if (step.adjustment == ORDER_NUMBER && trimsOrderNumber(request->funcName)) {
        value = trimBlanks(value);
        if (!parseNumber<std::int64_t>(value))
            refuse(*request, name, "is not a whole number");
    } else if (step.adjustment == EXCHANGE_CODE && takesExchangeAsGiven(match)) {
        // One named as an order names it ("SHFE") would reach the counter as none of its codes.
        translate_exchange(value);
    }
}

} // namespace broker::ufx
