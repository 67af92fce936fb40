// The road of a request, from the host to an agent client or the simulator.
#include <boost/make_shared.hpp>
#include <limits>

#include "BaseBroker.h"
#include "Client/BaseClient.h"
#include "ClientDispatcher.h"
#include "Common/Constants.h"
#include "Common/Log.h"
#include "Simulator.h"

namespace broker {
void BaseBroker::doRequest(const std::string& func, const bson::BSONObj& params, std::int64_t seq,
                           const net::NetConnectionPtr& connection) {
    try {
        BROKER_LOG(Info, ">>> [RECV] [%s] seq: %ld%s", func, seq, paramsDetail(params));
        const SessionPtr session =
            func == FUNC_LOGIN ? logIn(params, seq, connection) : sessionManager_.find(connection);
        if (func == FUNC_LOGOUT) {
            BROKER_LOG(Info, ">>> [LOGOUT] [SEQ-%ld] [%s]", seq, session->getUserName());
            sessionManager_.remove(connection);
        }
        // A logout still ends the session, which holds a link to the agent.
        if (func != FUNC_LOGIN && callsNeedLogin() && !session->isAuthenticated())
            throw sessionNotFound();
        if (func != FUNC_LOGIN && func != FUNC_LOGOUT)
            BROKER_LOG(Info, ">>> [REQ] [%s] [%s] seq: %ld%s", session->getUserName(), func, seq, paramsDetail(params));
        // "logout" goes on too. It is no unity function, and the host's clients know it by that error.
        processRequest(session, func, params, seq, connection);
    } catch (...) {
        answerError(currentError(), seq, connection);
    }
}

void BaseBroker::doLogout(const bson::BSONObj& params, std::int64_t seq, const net::NetConnectionPtr& connection) {
    doRequest(std::string(FUNC_LOGOUT), params, seq, connection);
}

SessionPtr BaseBroker::logIn(const bson::BSONObj& params, std::int64_t seq, const net::NetConnectionPtr& connection) {
    SessionPtr session;
    newSession(session, params, connection);
    session->setAccountData(sessionManager_.findAccountData(session->getUserName()));
    dispatcher_->onLogin(session);
    sessionManager_.add(connection, session);
    BROKER_LOG(Info, ">>> [LOGIN] [SEQ-%ld] [%s] ip: %s%s", seq, session->getUserName(), connection->ip(),
               paramsDetail(params));
    return session;
}

SessionPtr& BaseBroker::newSession(SessionPtr& session, const bson::BSONObj& params,
                                   const net::NetConnectionPtr& connection) {
    session = createSession();
    session->setId(nextSessionId());
    session->setConnection(connection);
    // A login that the session cannot take is refused before anything of it is sent.
    try {
        session->init(params);
    } catch (...) {
        throw currentError(ERR_CONVERT_REQUEST, "%s");
    }
    return session;
}

int BaseBroker::nextSessionId() {
    const std::lock_guard lock(mutex_);
    if (lastSessionId_ == std::numeric_limits<int>::max())
        lastSessionId_ = 0;
    return ++lastSessionId_;
}

void BaseBroker::processRequest(const SessionPtr& session, const std::string& func, const bson::BSONObj& params,
                                std::int64_t seq, const net::NetConnectionPtr& connection) {
    RequestPackets packets;
    createPackets(packets, session, func, params, seq, connection);
    const DistributorPtr group = packets.front()->distributor;
    if (group) {
        const std::vector<PacketPtr> first = group->takeNextToSend();
        packets.assign(first.begin(), first.end());
    }
    for (const PacketPtr& packet : packets) {
        if (group && group->isFinished())
            return;
        try {
            handlePacket(packet);
        } catch (...) {
            failRequest(packet, currentError());
        }
    }
}

void BaseBroker::createPackets(RequestPackets& packets, const SessionPtr& session, const std::string& func,
                               const bson::BSONObj& params, std::int64_t seq, const net::NetConnectionPtr& connection) {
    const UnityReqPtr unityReq = createUnityReq(converter_->get_uniform_protocol().getFunc(func), params);
    // Before the match, which may read the request too.
    converter_->check_request(*unityReq, session->getUserName());
    MatchedRows rows;
    converter_->get_func_matcher().match(rows, *unityReq);
    if (rows.empty()) {
        BROKER_LOG(Info, "no func match found for func : %s ", func);
        rows.push_back(nullptr);
    }
    for (const FuncMatchUnit* row : rows)
        packets.push_back(createPacket(session, unityReq, row, seq, connection));
    if (packets.size() > 1)
        openGroup(packets, func);
}

PacketPtr BaseBroker::createPacket(const SessionPtr& session, const UnityReqPtr& unityReq, const FuncMatchUnit* row,
                                   std::int64_t seq, const net::NetConnectionPtr& connection, HostAnswer hostAnswer) {
    const auto packet = boost::make_shared<Packet>(session, hostAnswer);
    packet->request = createReq(seq, connection, session, unityReq->func->name);
    packet->request->unityReq = unityReq;
    packet->request->funcMatch = row;
    if (row)
        packet->request->platformFunc = converter_->platform_func_of(*row);
    packet->response = boost::make_shared<BaseResp>();
    return packet;
}

void BaseBroker::openGroup(const RequestPackets& packets, const std::string& func) {
    const DistributorPtr group = createDistributor(func);
    for (const PacketPtr& packet : packets) {
        packet->secondary = packet->request->funcMatch->secondary;
        packet->order = packet->request->funcMatch->order;
        group->addPacket(packet);
    }
    const std::lock_guard lock(mutex_);
    // Finished groups have let go of their packets, and so of themselves.
    openGroups_.erase(
        std::remove_if(openGroups_.begin(), openGroups_.end(), [](const auto& open) { return open.expired(); }),
        openGroups_.end());
    openGroups_.push_back(group);
}

void BaseBroker::handlePacket(const PacketPtr& packet) {
    const BaseReq& request = *packet->request;
    if (!request.funcMatch) {
        boost::asio::post(*simulator_->getIoService(),
                          [simulator = simulator_, answer = createUnityResp(request.unityReq->func), packet] {
                              simulator->doSimulate(answer, packet);
                          });
        return;
    }
    BROKER_LOG(Info, ">>> [%s] create packet [%s-%s] [SEQ-%ld]", request.session->getUserName(), request.funcName,
               anyToString(request.platformFunc->func_no), request.seq);
    converter_->convert_request(packet);
    request.session->preRequest(packet);
    sendPacket(packet);
}

void BaseBroker::sendPacket(const PacketPtr& packet) {
    const BaseClientPtr client = getClient(packet);
    // A client that throws has broken its promise to hand the packet back. The failure is answered where the
    // packet's answer would have been, so that the packet is never in two threads' hands.
    auto onFailure = guarded([this](const PacketPtr& failed, const ErrorPair& error) {
        post([this, failed, error] { failRequest(failed, error); });
    });
    boost::asio::post(*client->getIoService(), [client, packet, onFailure = std::move(onFailure)] {
        try {
            client->request(packet);
        } catch (...) {
            onFailure(packet, currentError());
        }
    });
}

} // namespace broker
