#include "Futures/FuturesBroker.h"

#include <boost/make_shared.hpp>

#include "ClientDispatcher.h"
#include "ClientManager.h"
#include "Futures/FuturesSession.h"
#include "Futures/FuturesUnityPacket.h"
#include "Futures/UnityFunctions.h"
#include "net/RPCServer.h"

namespace broker::futures {
namespace {

constexpr char PUSH_PARAM[] = "param";
/// What the envelope adds to the document: its own length and end, and the field's type and name.
constexpr std::size_t ENVELOPE_BYTES = 4 + 1 + 1 + sizeof PUSH_PARAM;

} // namespace

boost::shared_ptr<ClientManager> FuturesBroker::createClientManager() {
    return boost::make_shared<ClientManagerB>(this);
}

boost::shared_ptr<ClientDispatcher> FuturesBroker::createDispatcher() {
    return boost::make_shared<ClientDispatcherB>(this);
}

UnityReqPtr FuturesBroker::createUnityReq(const uni_func* func, const bson::BSONObj& params) {
    return boost::make_shared<FuturesUnityReq>(func, params);
}

UnityRespPtr FuturesBroker::createUnityResp(const uni_func* func) {
    return boost::make_shared<FuturesUnityResp>(func);
}

UnityMsgPtr FuturesBroker::createUnityMsg(const uni_func* func, const std::string& name) {
    return boost::make_shared<FuturesUnityMsg>(func, name);
}

void FuturesBroker::preProcess(const PacketPtr& packet) {
    if (packet->request->funcName == FUNC_SUBSCRIBE)
        static_cast<FuturesSession&>(*packet->session).subscribeSeq = packet->request->seq;
}

void FuturesBroker::sendPush(const bson::BSONObj& document, const SessionPtr& session) {
    // Room for the document at once, so that the envelope is not grown while the document is copied in.
    bson::BSONObjBuilder envelope(bson::BSONObjBuilder::MAX_SIZE, document.size() + ENVELOPE_BYTES);
    net::RPCServer::sendNotification(envelope.append(PUSH_PARAM, document).obj(), "pushRaw", session->getConnection(),
                                     0);
}

} // namespace broker::futures
