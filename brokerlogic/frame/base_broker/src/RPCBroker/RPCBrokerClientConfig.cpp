#include "RPCBroker/RPCBrokerClientConfig.h"

#include <boost/algorithm/string/erase.hpp>
#include <stdexcept>

#include "Common/Log.h"

namespace broker {
namespace {

constexpr char SECTION[] = "connection";
constexpr int DEFAULT_TIMEOUT_SECONDS = 30;

} // namespace

void RPCBrokerClientConfig::init(const boost::shared_ptr<utils::Configuration>& config) {
    std::string addresses = config->read(SECTION, "server_addr");
    if (addresses.empty())
        addresses = config->read(SECTION, "gateway_address");
    BROKER_LOG(Info, "==: [connection] server address: %s", addresses);
    boost::erase_all(addresses, " ");
    serverAddresses = splitAt(addresses, ";");
    if (addresses.empty())
        throw std::runtime_error("empty server addresses");
    rpcConfig.address = nextAddress();

    rpcConfig.useSsl = config->readInt(SECTION, "is_use_ssl", 0) == 1;
    BROKER_LOG(Info, "==: [connection] use ssl: %s", onOrOff(rpcConfig.useSsl));
    rpcConfig.caPath = config->read(SECTION, "ssl_ca_path");
    BROKER_LOG(Info, "==: [connection] ssl ca path: %s", rpcConfig.caPath);
    const int connectSeconds = config->readInt(SECTION, "conn_timeout_interval", DEFAULT_TIMEOUT_SECONDS);
    rpcConfig.connectTimeout = std::chrono::seconds(connectSeconds);
    BROKER_LOG(Info, "==: [connection] timeout interval: %d", connectSeconds);
    const int requestSeconds = config->readInt(SECTION, "req_timeout_interval", DEFAULT_TIMEOUT_SECONDS);
    rpcConfig.requestTimeout = std::chrono::seconds(requestSeconds);
    BROKER_LOG(Info, "==: [connection] request timeout interval: %d", requestSeconds);
}

} // namespace broker
