// The road of an answer, from an agent client back to the host, and the error answers.
#include <cassert>

#include "BaseBroker.h"
#include "Common/Constants.h"
#include "Common/Log.h"
#include "net/NetManager.h"
#include "net/RPCServer.h"

namespace broker {

void BaseBroker::onPacketResp(const PacketPtr& packet) {
    post([this, packet] { handleResp(packet); });
}

void BaseBroker::handleResp(const PacketPtr& packet) {
    expectOnService();
    try {
        packet->response->convertErrorText();
        if (packet->distributor)
            handleGroupResp(packet);
        else
            handleLoneResp(packet);
    } catch (...) {
        failRequest(packet, currentError());
    }
}

void BaseBroker::handleLoneResp(const PacketPtr& packet) {
    preProcess(packet);
    if (packet->response->errorCode == 0)
        packet->request->session->postResponse(packet);
    sendUnityResp(packet, convertAnswer(packet));
}

void BaseBroker::handleGroupResp(const PacketPtr& packet) {
    Distributor& group = *packet->distributor;
    if (!group.markAnswered(packet))
        return;
    preProcess(packet);
    if (packet->response->errorCode != 0)
        return sendUnityResp(packet, convertAnswer(packet));

    group.onPacketDone(packet);
    if (!packet->secondary)
        packet->request->session->postResponse(packet);
    if (group.isAllHandled())
        return answerGroup(group);
    for (const PacketPtr& next : group.takeNextToSend())
        handlePacket(next);
}

void BaseBroker::answerGroup(const Distributor& group) {
    const PacketPtr main = group.getMainPacket();
    const UnityRespPtr answer = convertAnswer(main);
    if (group.merge) {
        std::vector<PacketPtr> others;
        group.getOtherPackets(others);
        for (const PacketPtr& other : others)
            appendRecords(answer, convertAnswer(other));
    }
    sendUnityResp(main, answer);
}

UnityRespPtr BaseBroker::convertAnswer(const PacketPtr& packet) {
    UnityRespPtr answer = createUnityResp(packet->request->unityReq->func);
    converter_->convert_response(answer, packet);
    return answer;
}

void BaseBroker::appendRecords(const UnityRespPtr& destination, const UnityRespPtr& source) {
    destination->records.insert(destination->records.end(), source->records.begin(), source->records.end());
    destination->sources.insert(destination->sources.end(), source->sources.begin(), source->sources.end());
}

void BaseBroker::sendUnityResp(const PacketPtr& packet, const UnityRespPtr& answer) {
    expectOnService();
    const BaseReq& request = *packet->request;
    const bool success = answer->error_no == 0;
    const bson::BSONObj document = answer->to_bson();
    if (success)
        preAnswer(packet);
    if (!packet->claimAnswer())
        return;
    if (success && request.funcName == FUNC_LOGIN)
        request.session->markAuthenticated();

    net::RPCServer::sendData(document, request.seq, request.connection, net::AnswerStatus::Ok, 0);
    if (success)
        BROKER_LOG(Info, "<<< [RESP] [%s] [%s] seq: %ld, record_cnt: %d%s", request.session->getUserName(),
                   request.funcName, request.seq, answer->record_count(), resultDetail(document));
    else
        BROKER_LOG(Info, "<<< [RESP] [%s] [%s] seq: %ld, result: %s", request.session->getUserName(), request.funcName,
                   request.seq, logText(document));
    onRespError(answer->error_no, answer->error_info, request.connection);
}

void BaseBroker::failRequest(const PacketPtr& packet, const ErrorPair& error) {
    if (packet->claimAnswer())
        answerError(error, packet->request->seq, packet->request->connection);
    else
        logUnansweredFailure(error);
}

void BaseBroker::answerError(const ErrorPair& error, std::int64_t seq, const net::NetConnectionPtr& connection) {
    try {
        handleError(error, seq, connection);
    } catch (...) {
        logUnansweredFailure(currentError());
    }
}

void BaseBroker::handleError(const ErrorPair& error, std::int64_t seq, const net::NetConnectionPtr& connection) {
    const UnityRespPtr answer = createUnityResp(nullptr);
    // Code 0 would turn the failure into a success.
    answer->error_no = error.first != 0 ? error.first : ERR_UNEXPECTED;
    answer->error_info = "[BROKER] " + error.second;
    const bson::BSONObj document = answer->to_bson();
    net::RPCServer::sendData(document, seq, connection, net::AnswerStatus::Ok, 0);
    BROKER_LOG(Error, "<<< [RESP] seq: %ld, %s", seq, logText(document));
    onRespError(error.first, error.second, connection);
}

void BaseBroker::onRespError(int code, const std::string& text, const net::NetConnectionPtr& connection) {
    if (!closesConnection(code))
        return;
    BROKER_LOG(Error, ">>> close connection [%s:%d] for error [%d|%s]", connection->ip(), connection->port(), code,
               text);
    std::unique_lock lock(mutex_);
    const auto manager = netManager_;
    lock.unlock();
    if (manager)
        boost::asio::post(*manager->getIoService(), [manager, connection] { manager->removeConnection(connection); });
    else
        BROKER_LOG(Error, ">>> connection [%s:%d] stays open, no network manager is set", connection->ip(),
                   connection->port());
}

void BaseBroker::logUnansweredFailure(const ErrorPair& error) {
    BROKER_LOG(Error, "failure with no request to answer [%d|%s]", error.first, error.second);
}

void BaseBroker::expectOnService() const {
    assert(handlerThreads_.holdsThisThread() && "answers, pushes and their hooks run on the broker's service");
}

} // namespace broker
