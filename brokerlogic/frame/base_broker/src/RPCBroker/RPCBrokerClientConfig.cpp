#include "RPCBroker/RPCBrokerClientConfig.h"

#include <boost/algorithm/string/erase.hpp>
#include <charconv>
#include <stdexcept>

#include "Common/Log.h"

namespace broker {
namespace {

constexpr char SECTION[] = "connection";
constexpr char SERVER_ADDRESS[] = "server_addr";
constexpr char GATEWAY_ADDRESS[] = "gateway_address";
constexpr char USE_SSL[] = "is_use_ssl";
constexpr char CA_PATH[] = "ssl_ca_path";
constexpr char CONNECT_TIMEOUT[] = "conn_timeout_interval";
constexpr char REQUEST_TIMEOUT[] = "req_timeout_interval";
constexpr int DEFAULT_TIMEOUT_SECONDS = 30;
constexpr int SSL_ON = 1;
constexpr unsigned MAX_PORT = 65535;

/// The text of the key that gives the addresses: "server_addr", else "gateway_address".
std::string addressText(const utils::Configuration& config) {
    const std::string addresses = config.read(SECTION, SERVER_ADDRESS);
    return addresses.empty() ? config.read(SECTION, GATEWAY_ADDRESS) : addresses;
}

std::vector<std::string> addressList(std::string text) {
    boost::erase_all(text, " ");
    return splitAt(text, ";");
}

/// "host:port", an IPv6 host in brackets, as the RPC library takes it apart. The name is not looked up.
bool isHostAndPort(const std::string& address) {
    const auto colon = address.rfind(':');
    if (colon == std::string::npos)
        return false;
    const std::string host = address.substr(0, colon);
    const char* end = address.data() + address.size();
    unsigned port = 0;
    const auto [stop, error] = std::from_chars(address.data() + colon + 1, end, port);
    return !host.empty() && host != "[]" && error == std::errc() && stop == end && port >= 1 && port <= MAX_PORT;
}

bool isHostAndPortOrEmpty(const std::string& address) {
    return address.empty() || isHostAndPort(address);
}

/// The first address is the one dialled, so it has to be there; an empty one after it, as in "a:1;", is passed over.
std::optional<std::string> wrongAddresses(const std::string& text) {
    const auto addresses = addressList(text);
    if (isHostAndPort(addresses.front()) && std::all_of(addresses.begin() + 1, addresses.end(), isHostAndPortOrEmpty))
        return std::nullopt;
    return std::string("agent addresses host:port, with a port from 1 to 65535, separated by \";\"");
}

std::optional<std::string> serverAddressRule(const utils::Configuration& config, const char* section, const char* key) {
    const std::string text = config.read(section, key);
    if (text.empty())
        return addressText(config).empty()
                   ? std::optional<std::string>("at least one agent address host:port, here or in gateway_address")
                   : std::nullopt;
    return wrongAddresses(text);
}

std::optional<std::string> gatewayAddressRule(const utils::Configuration& config, const char* section,
                                              const char* key) {
    const std::string text = config.read(section, key);
    // Read only in place of an empty "server_addr".
    if (text.empty() || !config.read(section, SERVER_ADDRESS).empty())
        return std::nullopt;
    return wrongAddresses(text);
}

std::optional<std::string> caPathRule(const utils::Configuration& config, const char* section, const char* key) {
    const std::string path = config.read(section, key);
    if (path.empty() || settingNumber(config, section, USE_SSL) != SSL_ON)
        return std::nullopt;
    if (const auto fault = net::caPathFault(path))
        return "a folder or a PEM file of CA certificates, as is_use_ssl is 1 (" + *fault + ")";
    return std::nullopt;
}

const SettingRow SETTINGS[] = {
    {SECTION, SERVER_ADDRESS, serverAddressRule},
    {SECTION, GATEWAY_ADDRESS, gatewayAddressRule},
    {SECTION, USE_SSL, zeroOrOne},
    {SECTION, CA_PATH, caPathRule},
    {SECTION, CONNECT_TIMEOUT, secondsAboveZero},
    {SECTION, REQUEST_TIMEOUT, secondsAboveZero},
};

} // namespace

void RPCBrokerClientConfig::addSettings(SettingsCheck& check) {
    check.add(SETTINGS);
}

void RPCBrokerClientConfig::init(const boost::shared_ptr<utils::Configuration>& config) {
    std::string addresses = addressText(*config);
    BROKER_LOG(Info, "==: [connection] server address: %s", addresses);
    serverAddresses = addressList(addresses);
    boost::erase_all(addresses, " ");
    if (addresses.empty())
        throw std::runtime_error("empty server addresses");
    rpcConfig.address = nextAddress();

    rpcConfig.useSsl = config->readInt(SECTION, USE_SSL, 0) == SSL_ON;
    BROKER_LOG(Info, "==: [connection] use ssl: %s", onOrOff(rpcConfig.useSsl));
    rpcConfig.caPath = config->read(SECTION, CA_PATH);
    BROKER_LOG(Info, "==: [connection] ssl ca path: %s", rpcConfig.caPath);
    const int connectSeconds = config->readInt(SECTION, CONNECT_TIMEOUT, DEFAULT_TIMEOUT_SECONDS);
    rpcConfig.connectTimeout = std::chrono::seconds(connectSeconds);
    BROKER_LOG(Info, "==: [connection] timeout interval: %d", connectSeconds);
    const int requestSeconds = config->readInt(SECTION, REQUEST_TIMEOUT, DEFAULT_TIMEOUT_SECONDS);
    rpcConfig.requestTimeout = std::chrono::seconds(requestSeconds);
    BROKER_LOG(Info, "==: [connection] request timeout interval: %d", requestSeconds);
}

} // namespace broker
