#include "ClientDispatcher.h"

#include "BaseBroker.h"
#include "ClientManager.h"
#include "Common/Log.h"

namespace broker {
namespace {

std::string describePush(const Session& session, const BaseMsg& message) {
    return formatText("[SESS_ID|%d] [SESS_ACCT|%s] [MSGT_YPE|%d] [MSG_ACCT|%s]", session.getId(), session.getUserName(),
                      message.funcNo, message.account);
}

} // namespace

void ClientDispatcherA::init() {
    manager = broker->createClientManager();
    manager->init();
}

BaseClientPtr ClientDispatcherA::getClient(const PacketPtr& packet) {
    return manager->getClient(packet);
}

void ClientDispatcherB::onLogin(const SessionPtr& session) {
    session->setClientManager(broker->createClientManager());
    session->getClientManager()->initSession(session, formatText("%s-%d", session->getUserName(), session->getId()));
}

BaseClientPtr ClientDispatcherB::getClient(const PacketPtr& packet) {
    const auto& manager = packet->request->session->getClientManager();
    if (!manager)
        throw std::logic_error("session has no client");
    return manager->getClient(packet);
}

void ClientDispatcherB::recvPushMsg(const BaseMsgPtr& message, const boost::weak_ptr<Session>& receiver) const {
    const SessionPtr session = receiver.lock();
    if (!session)
        return;
    if (message->account == session->getUserName()) {
        BROKER_LOG(Info, "---> [VALID PUSH] %s", describePush(*session, *message));
        message->session = session;
    } else if (message->account.empty()) {
        BROKER_LOG(Info, "---> [COMMON PUSH] %s", describePush(*session, *message));
    } else {
        BROKER_LOG(Warn, "---> [PUSH_INVALID] %s", describePush(*session, *message));
    }
    broker->onPushMsg(message);
}

} // namespace broker
