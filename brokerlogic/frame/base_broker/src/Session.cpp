#include "Session.h"

#include "ClientManager.h"
#include "Common/Log.h"

namespace broker {

Session::Session(int id) : id_(id) {}

Session::~Session() {
    BROKER_LOG(Info, ">>> destory session [%d-%s]", id_, userName_);
}

void Session::destroy() {
    if (clientManager_)
        clientManager_->destroy();
}

} // namespace broker
