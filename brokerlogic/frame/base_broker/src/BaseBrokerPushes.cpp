// The road of what no request asked for: counter pushes, the agent connection's state and market notices.
#include "BaseBroker.h"
#include "Client/ConnectionStatus.h"
#include "Common/Log.h"
#include "net/RPCServer.h"

namespace broker {
namespace {

constexpr int PUSH_TYPE_CONNECTION_STATUS = 7;

struct StatusNotice {
    int status;
    int errorId;
    const char* text;
};

StatusNotice noticeFor(int poolStatus) {
    switch (poolStatus) {
        case utils::CONNECTED: return {0, 0, "网关连接成功"};
        case utils::DISCONNECTED: return {-1, ERR_GATEWAY_DISCONNECTED, "网关连接断开"};
        case utils::CONNECTING: return {-3, 0, "网关连接中"};
        default: return {-1, 0, ""};
    }
}

} // namespace

void BaseBroker::onPushMsg(const BaseMsgPtr& message) {
    post([this, message] { doPushMsg(message); });
}

void BaseBroker::doPushMsg(const BaseMsgPtr& message) {
    expectOnService();
    if (const SessionPtr tagged = message->session)
        return deliverPush(message, tagged);
    for (const SessionPtr& session : sessionManager_.sessions())
        if (message->account.empty() || message->account == session->getUserName())
            deliverPush(message, session);
}

void BaseBroker::deliverPush(const BaseMsgPtr& message, const SessionPtr& session) {
    if (!session->isAuthenticated())
        return;
    message->session = session;
    try {
        handlePushMsg(message);
    } catch (...) {
        logPushFailure(*message);
    }
}

void BaseBroker::logPushFailure(const BaseMsg& message) {
    BROKER_LOG(Error, "handle push msg error, func: %d, account: %s, %s", message.funcNo, message.account,
               currentReason());
}

void BaseBroker::handlePushMsg(const BaseMsgPtr& message) {
    const FuncMatchUnit* row = converter_->get_func_matcher().getPushFuncMatch(message->funcNo);
    const uni_func* func = converter_->get_uniform_protocol().getFunc(row->unityFunc);
    const UnityMsgPtr push = createUnityMsg(func, message->account);
    try {
        converter_->convert_msg(push, message);
    } catch (...) {
        if (push->records.empty())
            throw;
        logPushFailure(*message);
    }
    for (const bson::BSONObj& document : push->to_documents())
        sendLoggedPush(document, message->session, func->name);
}

void BaseBroker::sendLoggedPush(const bson::BSONObj& document, const SessionPtr& session, const std::string& pushName) {
    sendPush(document, session);
    BROKER_LOG(Info, "<<< [PUSH] [%s] [%s]%s", session->getUserName(), pushName, resultDetail(document));
}

void BaseBroker::sendPush(const bson::BSONObj& document, const SessionPtr& session) {
    net::RPCServer::sendNotification(document, "pushData", session->getConnection(), 0);
}

void BaseBroker::onTradeConnStatusChanged(const std::string& /*poolName*/, int status) {
    post([this, status] { doTradeConnStatusChanged(status); });
}

void BaseBroker::doTradeConnStatusChanged(int status) {
    const StatusNotice notice = noticeFor(status);
    if (status == utils::DISCONNECTED)
        BROKER_LOG(Info, "[%s] DISCONNECTED FOR TRADING", brokerName);
    BROKER_LOG(Info, "pushMsg is %s", notice.text);

    bson::BSONObjBuilder data;
    data.append("push_type", PUSH_TYPE_CONNECTION_STATUS).append("status", notice.status);
    data.append("ErrorID", notice.errorId).append("ErrorMsg", notice.text);
    sessionManager_.broadcast("pushMsg", bson::BSONObjBuilder().append("data", data.obj()).obj());
}

void BaseBroker::onSessionReconnected(const boost::weak_ptr<Session>& session) {
    post([this, session] {
        // A session that has logged out meanwhile is left alone, as is its stopped client.
        const SessionPtr current = session.lock();
        if (current && sessionManager_.holds(current))
            handleReconnect(current);
    });
}

void BaseBroker::onMarketStatus(bson::BSONObj status) {
    BROKER_LOG(Info, "[%s] market status changed, %s", brokerName, logText(status));
    sessionManager_.broadcast("pushMarketStatus", status);
}

} // namespace broker
