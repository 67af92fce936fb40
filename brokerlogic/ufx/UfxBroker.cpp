#include "UfxBroker.h"

#include <boost/make_shared.hpp>

#include "Common/BsonValue.h"
#include "Common/Constants.h"
#include "Common/Log.h"
#include "Common/Numbers.h"
#include "UfxConstants.h"
#include "UfxGatewayClient.h"
#include "UfxPacket.h"
#include "UfxProtocolConverter.h"
#include "UfxSession.h"

namespace broker::ufx {
namespace {

using namespace futures;

constexpr char ORDER_NUMBER_FIELD[] = "entrust_no";
constexpr char LOCAL_SECTION[] = "localconfig";
constexpr char OP_STATION[] = "local_config_opstation";

const SettingRow UFX_SETTINGS[] = {
    {LOCAL_SECTION, OP_STATION, anyText},
};

/// A session's first subscription counts whatever the counter said, provided that the counter was heard at all.
void acceptSubscription(const Packet& packet) {
    auto& session = static_cast<UfxSession&>(*packet.session);
    BaseResp& response = *packet.response;
    if (response.errorCode == ERR_UNEXPECTED || session.subscribed)
        return;
    BROKER_LOG(Info, "<<< [PUSH] SEQ [%d]", packet.request->seq);
    if (response.errorCode != 0)
        BROKER_LOG(Warn, "[%s] subscription counts as done despite error [%d|%s]", session.getUserName(),
                   response.errorCode, response.errorText);
    session.subscribed = true;
    session.subscribeSeq = packet.request->seq;
    response.errorCode = 0;
}

void joinStatement(const Packet& packet) {
    Records& records = packet.response->records;
    if (records.empty())
        return;
    std::string text;
    for (const RecordPtr& record : records)
        text += answerValue(*record, *packet.request->platformFunc, "check_tab_data").toText() + "\n";
    records = {boost::make_shared<UfxRecord>(
        bson::BSONObjBuilder().append("content", text).append("check_tab_data", "").obj())};
}

void keepCombinedLegs(const Packet& packet) {
    Records legs;
    for (const RecordPtr& record : packet.response->records)
        if (!isBlank(answerValue(*record, *packet.request->platformFunc, "arbithold_id").toText()))
            legs.push_back(record);
    packet.response->records = std::move(legs);
}

/// What makes an answer that the counter gave with success one that the module cannot read.
void failUnread(BaseResp& response, const std::string& reason) {
    response.setOwnError({ERR_UNEXPECTED, formatText("handle resp error, %s", reason)});
}

/// Without its customer, a login leaves the session nothing to act for.
void requireCustomer(const Packet& login) {
    if (login.response->records.empty())
        failUnread(*login.response, "the login answer holds no customer record");
}

/// An order or cancel that went through is known by its number alone: without one, the host could not cancel it,
/// and it may be live.
void requireOrderNumber(const Packet& packet) {
    BaseResp& response = *packet.response;
    const auto* record = response.records.empty() ? nullptr : dynamic_cast<const UfxRecord*>(response.records[0].get());
    if (!record)
        return failUnread(response, "the answer holds no record");
    std::optional<Failure> failure;
    if (!findWholeInt(record->field(ORDER_NUMBER_FIELD), ORDER_NUMBER_FIELD, failure))
        failUnread(response, failure->reason);
}

/// Only the counter or the agent can refuse. When the module failed to hear them, the order may stand.
bool isRefusal(const BaseResp& response) {
    return response.errorCode != 0 && !response.isOwnError();
}

/// The only call that the module makes by itself, once a lost agent link is back.
bool isRenewal(const Packet& packet) {
    return !packet.answersHost() && packet.request->funcName == FUNC_SUBSCRIBE;
}

void warnRenewalFailed(const Session& session, const ErrorPair& failure) {
    BROKER_LOG(Warn, "==> [%s] subscribing again failed [%d|%s]", session.getUserName(), failure.first, failure.second);
}

void logRenewal(const Packet& packet) {
    BaseResp& response = *packet.response;
    response.convertErrorText();
    if (response.errorCode == 0)
        BROKER_LOG(Warn, "==> [%s] subscribed again", packet.session->getUserName());
    else
        warnRenewalFailed(*packet.session, {response.errorCode, response.errorText});
}

/// What a refused order or cancel tells, in its answer and in its push alike.
FieldValues refusal(int code, const std::string& text, const std::string& orderRef, int requestId) {
    return {{"ErrorID", code},
            {"ErrorMsg", text},
            {"FrontID", FIXED_FRONT_AND_SESSION_ID},
            {"SessionID", FIXED_FRONT_AND_SESSION_ID},
            {"OrderRef", orderRef},
            {"RequestID", requestId}};
}

std::string orderRefOrEmpty(const BaseReq& request) {
    std::optional<Failure> failure;
    const boost::any value = request.unityReq->find_val_by_name("OrderRef", "", failure);
    return failure ? "" : anyToString(value);
}

} // namespace

UfxBroker::UfxBroker(const BrokerKey& key, boost::posix_time::time_duration reconnectDelay)
    : FuturesBroker(key), reconnectDelay(reconnectDelay) {}

bool UfxBroker::init(const ConfigurationPtr& config) {
    opStation = config->read(LOCAL_SECTION, OP_STATION);
    return FuturesBroker::init(config);
}

void UfxBroker::addSettings(SettingsCheck& check) const {
    FuturesBroker::addSettings(check);
    check.add(UFX_SETTINGS);
}

BaseClientPtr UfxBroker::createClient(const std::string& name) {
    return boost::make_shared<UfxGatewayClient>(name, reconnectDelay);
}

boost::shared_ptr<ProtocolConverter> UfxBroker::createConverter() {
    return boost::make_shared<UfxProtocolConverter>();
}

SessionPtr UfxBroker::createSession() {
    return boost::make_shared<UfxSession>(opStation);
}

BaseReqPtr UfxBroker::createReq(std::int64_t seq, const net::NetConnectionPtr& connection, const SessionPtr& session,
                                const std::string& func) {
    return boost::make_shared<UfxReq>(seq, connection, session, func);
}

void UfxBroker::preProcess(const PacketPtr& packet) {
    const std::string& func = packet->request->funcName;
    int& code = packet->response->errorCode;
    if (code == ERR_AGENT_CALL)
        code = ERR_AGENT_CALL_FATAL;
    else if (func == FUNC_SUBSCRIBE)
        acceptSubscription(*packet);
    else if (isRefusal(*packet->response) && isOrderOrCancel(func))
        turnRefusalIntoPush(*packet);
    else if (code == 0 && isOrderOrCancel(func))
        requireOrderNumber(*packet);
    else if (code == 0 && func == FUNC_LOGIN && !packet->secondary)
        requireCustomer(*packet);
    else if (code == 0 && func == FUNC_QUERY_SETTLEMENT_INFO)
        joinStatement(*packet);
    else if (code == 0 && func == FUNC_QUERY_COMBINE_POSITION)
        keepCombinedLegs(*packet);
}

void UfxBroker::handleResp(const PacketPtr& packet) {
    if (isRenewal(*packet))
        return logRenewal(*packet);
    FuturesBroker::handleResp(packet);
}

void UfxBroker::preAnswer(const PacketPtr& packet) {
    const BaseReq& login = *packet->request;
    if (login.funcName != FUNC_LOGIN)
        return;
    const PacketPtr subscription = createSubscription(login.session, login.seq, login.connection, HostAnswer::Owed);
    // The login's own parameters travel with it.
    subscription->request->content = login.content;
    getConverter().convert_request(subscription);
    sendPacket(subscription);
}

void UfxBroker::handleReconnect(const SessionPtr& session) {
    const auto& subscriber = static_cast<const UfxSession&>(*session);
    if (!subscriber.subscribed)
        return;
    try {
        BROKER_LOG(Info, "==> [%s] agent link is back, subscribing again", session->getUserName());
        const PacketPtr renewal =
            createSubscription(session, subscriber.subscribeSeq, session->getConnection(), HostAnswer::None);
        getConverter().convert_request(renewal);
        sendPacket(renewal);
    } catch (...) {
        warnRenewalFailed(*session, currentError());
    }
}

PacketPtr UfxBroker::createSubscription(const SessionPtr& session, std::int64_t seq,
                                        const net::NetConnectionPtr& connection, HostAnswer hostAnswer) {
    const std::string subscribe(FUNC_SUBSCRIBE);
    const UnityReqPtr unityReq = createUnityReq(getConverter().get_uniform_protocol().getFunc(subscribe), {});
    MatchedRows rows;
    getConverter().get_func_matcher().match(rows, *unityReq);
    return createPacket(session, unityReq, rows.at(0), seq, connection, hostAnswer);
}

void UfxBroker::turnRefusalIntoPush(const Packet& packet) {
    BaseResp& response = *packet.response;
    const std::string orderRef = orderRefOrEmpty(*packet.request);
    const auto requestId = parseNumber<int>(orderRef);
    // Without a number, a push could not say which order it means; the refusal stays the answer.
    if (!requestId)
        return;

    const std::string pushName(packet.request->funcName == FUNC_ORDER ? PUSH_ORDER_REFUSED : PUSH_CANCEL_REFUSED);
    const UnityMsgPtr push =
        createUnityMsg(getConverter().get_uniform_protocol().getFunc(pushName), packet.session->getUserName());
    push->records.push_back(push->create_record());
    push->records.back()->values = refusal(getConverter().get_error_converter().convert_code(response.errorCode),
                                           response.errorText, orderRef, *requestId);
    // Posted, so that it follows the answer.
    post(
        [this, message = push->to_bson(), session = packet.session, pushName] { sendMsg(message, session, pushName); });

    unity_record answered;
    answered.values = refusal(0, response.errorText, orderRef, *requestId);
    response.records.push_back(boost::make_shared<UfxRecord>(answered.to_bson()));
    response.errorCode = 0;
    response.refused = true;
}

void UfxBroker::sendMsg(const bson::BSONObj& message, const SessionPtr& session, const std::string& name) {
    sendLoggedPush(message, session, name);
}

void UfxBroker::handlePushMsg(const BaseMsgPtr& message) {
    if (message->funcNo == UFX_TRADE_PUSH) {
        message->funcNo = UFX_TRADE_AS_ORDER_PUSH;
        try {
            FuturesBroker::handlePushMsg(message);
        } catch (...) {
            logPushFailure(*message);
        }
        message->funcNo = UFX_TRADE_PUSH;
    }
    FuturesBroker::handlePushMsg(message);
}

} // namespace broker::ufx
