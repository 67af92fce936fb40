#include "ClientManager.h"

#include <boost/make_shared.hpp>

#include "BaseBroker.h"
#include "Client/BaseClient.h"
#include "Client/client_pool.h"
#include "ClientDispatcher.h"
#include "Common/Log.h"

namespace broker {

BaseClientPtr ClientManager::createWiredClient(const std::string& name) const {
    const BaseClientPtr client = broker->createClient(name);
    client->respSignal.connect(
        broker->guarded([broker = broker](const PacketPtr& packet) { broker->onPacketResp(packet); }));
    client->init(broker->getConfig());
    const TraceInfo& paging = broker->getConverter().get_trace_info();
    client->setTraceInfo(paging.positionField, paging.requestNumField, paging.pageSize);
    return client;
}

void ClientManagerA::init() {
    const int count = std::max(broker->getConfig()->readInt("connection", "client_num", 1), 1);
    BROKER_LOG(Info, "==: [connection] number of clients to agent: %d", count);
    pool = boost::make_shared<utils::client_pool>("broker-client-pool");
    pool->init(count, [this](const std::string& name) { return createClient(name); });
    pool->statusSignal.connect(broker->guarded(
        [broker = broker](const std::string& name, int status) { broker->onTradeConnStatusChanged(name, status); }));
    pool->start(true);
}

boost::shared_ptr<utils::base_client> ClientManagerA::createClient(const std::string& name) const {
    const BaseClientPtr client = createWiredClient(name);
    client->pushSignal.connect(
        broker->guarded([broker = broker](const BaseMsgPtr& message) { broker->onPushMsg(message); }));
    client->registTopologyAgent(broker->getRPCEngine());
    return client;
}

BaseClientPtr ClientManagerA::getClient(const PacketPtr& /*packet*/) {
    return boost::dynamic_pointer_cast<BaseClient>(pool->getClient());
}

void ClientManagerA::destroy() {
    BROKER_LOG(Info, "ClientManagerA destroy");
    pool->stop();
}

ClientManagerB::~ClientManagerB() {
    BROKER_LOG(Info, " ~ClientManagerB ");
}

void ClientManagerB::initSession(const SessionPtr& session, const std::string& name) {
    client = createClient("client-" + name, session);
}

BaseClientPtr ClientManagerB::createClient(const std::string& name, const SessionPtr& session) {
    const auto router = boost::dynamic_pointer_cast<ClientDispatcherB>(broker->getDispatcher());
    if (!router)
        throw std::logic_error("a session's own client needs a ClientDispatcherB");
    const BaseClientPtr created = createWiredClient(name);
    const boost::weak_ptr<Session> owner = session;
    created->pushSignal.connect(
        broker->guarded([router, owner](const BaseMsgPtr& message) { router->recvPushMsg(message, owner); }));
    created->reconnectSignal.connect(
        broker->guarded([broker = broker, owner] { broker->onSessionReconnected(owner); }));
    try {
        created->start(false);
    } catch (...) {
        // Its own callbacks would keep it alive.
        created->stop();
        throw;
    }
    return created;
}

void ClientManagerB::destroy() {
    BROKER_LOG(Info, "ClientManagerB destroy");
    if (client)
        client->stop();
}

} // namespace broker
