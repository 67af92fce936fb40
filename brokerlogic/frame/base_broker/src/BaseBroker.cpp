// Start-up, shutdown and the default factories. The three roads through the broker have a file each.
#include "BaseBroker.h"

#include <boost/make_shared.hpp>

#include "ClientDispatcher.h"
#include "ClientManager.h"
#include "Common/CounterText.h"
#include "Common/Log.h"
#include "RPCBroker/RPCBrokerClientConfig.h"
#include "Simulator.h"
#include "utils/BsonTools.h"

namespace broker {
namespace {

constexpr int DEFAULT_MAX_RECORD_COUNT = 1000;

// clang-format off
const SettingRow FRAME_SETTINGS[] = {
    {"common",     "is_log_detail",          zeroOrOne},
    {"common",     "ip_mac_format",          anyText},
    {"connection", "gbk_2_utf8",             zeroOrOne},
    {"connection", "max_query_record_count", countFromOne},
    {"connection", "client_num",             countFromOne},
};
// clang-format on

} // namespace

BaseBroker::BaseBroker(const BrokerKey& /*key*/) : gate_(std::make_shared<CallGate>()) {}

BaseBroker::~BaseBroker() = default;

void BaseBroker::shutdown() {
    gate_->close();
    sessionManager_.removeAll();
    dispatcher_.reset();
    std::unique_lock lock(mutex_);
    const auto groups = std::exchange(openGroups_, {});
    lock.unlock();
    for (const auto& open : groups)
        if (const DistributorPtr group = open.lock())
            group->clearPackets();
}

bool BaseBroker::init(const ConfigurationPtr& config) {
    judgeSettings(*config);
    config_ = config;
    initLogConfig(config);
    initEncodeGBK2UTF8(config);
    initConverter(config);
    initSimulator();
    initDispatcher();
    return true;
}

void BaseBroker::reloadConfig(const ConfigurationPtr& config) {
    BROKER_LOG(Info, ">>> reload config...");
    try {
        judgeSettings(*config);
    } catch (const std::invalid_argument& wrong) {
        BROKER_LOG(Error, "%s; the settings in force stay", wrong.what());
        return;
    }
    initLogConfig(config);
}

void BaseBroker::addSettings(SettingsCheck& check) const {
    check.add(FRAME_SETTINGS);
    RPCBrokerClientConfig::addSettings(check);
}

void BaseBroker::judgeSettings(const utils::Configuration& config) const {
    SettingsCheck check;
    addSettings(check);
    check.judge(config);
}

void BaseBroker::setNetManager(const boost::shared_ptr<net::NetManager>& manager) {
    const std::lock_guard lock(mutex_);
    netManager_ = manager;
}

void BaseBroker::initLogConfig(const ConfigurationPtr& config) {
    const bool on = config->readInt("common", "is_log_detail", 1) != 0;
    logDetail_ = on;
    BROKER_LOG(Info, "==: [common] log detail: %s", onOrOff(on));
}

void BaseBroker::initEncodeGBK2UTF8(const ConfigurationPtr& config) {
    const bool on = config->readInt("connection", "gbk_2_utf8", 1) != 0;
    setCounterTextIsGbk(on);
    BROKER_LOG(Info, "==: [connection] change resp encode gbk 2 utf8 for traderservice : %s", onOrOff(on));
}

void BaseBroker::initConverter(const ConfigurationPtr& config) {
    const int maxCount = std::max(config->readInt("connection", "max_query_record_count", DEFAULT_MAX_RECORD_COUNT), 1);
    BROKER_LOG(Info, "==: [connection] custom max record count for query : %d", maxCount);
    converter_ = createConverter();
    converter_->set_machine_info_format(config->read("common", "ip_mac_format"));
    converter_->init(maxCount);
}

void BaseBroker::initSimulator() {
    simulator_ = createSimulator();
    // Off the simulator's service, so that its answers meet the answer hooks on the thread of every other answer.
    simulator_->respSignal.connect(guarded([this](const PacketPtr& packet, const UnityRespPtr& answer) {
        post([this, packet, answer] {
            try {
                sendUnityResp(packet, answer);
            } catch (...) {
                failRequest(packet, currentError());
            }
        });
    }));
}

void BaseBroker::initDispatcher() {
    dispatcher_ = createDispatcher();
    dispatcher_->init();
}

boost::shared_ptr<ClientDispatcher> BaseBroker::createDispatcher() {
    return boost::make_shared<ClientDispatcherA>(this);
}

boost::shared_ptr<ClientManager> BaseBroker::createClientManager() {
    return boost::make_shared<ClientManagerA>(this);
}

boost::shared_ptr<Simulator> BaseBroker::createSimulator() {
    return boost::make_shared<Simulator>();
}

DistributorPtr BaseBroker::createDistributor(const std::string& func) {
    return boost::make_shared<Distributor>(func, false);
}

UnityReqPtr BaseBroker::createUnityReq(const uni_func* func, const bson::BSONObj& params) {
    return boost::make_shared<unity_req>(func, params);
}

UnityRespPtr BaseBroker::createUnityResp(const uni_func* /*func*/) {
    return boost::make_shared<unity_resp>();
}

UnityMsgPtr BaseBroker::createUnityMsg(const uni_func* func, const std::string& name) {
    return boost::make_shared<unity_msg>(func, name);
}

BaseClientPtr BaseBroker::getClient(const PacketPtr& packet) {
    return dispatcher_->getClient(packet);
}

std::string BaseBroker::paramsDetail(const bson::BSONObj& params) const {
    if (!logDetail_)
        return {};
    return holdsSecret(params) ? maskedText(params) : utils::bsonFullToString(params);
}

std::string BaseBroker::resultDetail(const bson::BSONObj& document) const {
    return logDetail_ ? ", result: " + logText(document) : std::string();
}

} // namespace broker
