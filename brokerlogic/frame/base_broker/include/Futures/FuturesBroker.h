#pragma once

#include "BaseBroker.h"

namespace broker::futures {

/// A broker that speaks the futures forms of the unity protocol and gives each session an agent client of its own.
/// Its sessions have to be FuturesSessions. Owned by the host, any of whose threads may call it once `init` has
/// returned; a login waits on its thread for the session's client to try the agent. `preProcess` and `sendPush` run
/// on `ioService`, and the factories on whichever thread needs the object.
class FuturesBroker : public BaseBroker {
public:
    using BaseBroker::BaseBroker;

    boost::shared_ptr<ClientManager> createClientManager() override;

protected:
    boost::shared_ptr<ClientDispatcher> createDispatcher() override;
    UnityReqPtr createUnityReq(const uni_func* func, const bson::BSONObj& params) override;
    UnityRespPtr createUnityResp(const uni_func* func) override;
    UnityMsgPtr createUnityMsg(const uni_func* func, const std::string& name) override;
    /// This module's counter layer replaces it and does not call it.
    void preProcess(const PacketPtr& packet) override;
    void sendPush(const bson::BSONObj& document, const SessionPtr& session) override;
};

} // namespace broker::futures
