#include "Session.h"

#include <boost/algorithm/string/erase.hpp>

#include "ClientManager.h"
#include "Common/Log.h"
#include "utils/LocalMachine.h"

namespace broker {
namespace {

const std::string& processIP() {
    static const std::string ip = utils::getLocalIP();
    return ip;
}

const std::string& processMac() {
    static const std::string mac = boost::erase_all_copy(utils::getLocalMac("", "", true), "-");
    return mac;
}

} // namespace

Session::Session(int id) : localIP_(processIP()), localMac_(processMac()), id_(id) {}

Session::~Session() {
    BROKER_LOG(Info, ">>> destory session [%d-%s]", id_, userName_);
}

void Session::destroy() {
    if (clientManager_)
        clientManager_->destroy();
}

} // namespace broker
