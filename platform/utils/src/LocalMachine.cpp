#include "utils/LocalMachine.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <boost/algorithm/string/case_conv.hpp>
#include <fstream>
#include <vector>

namespace utils {
namespace {

struct Interface {
    std::string name;
    std::string ip;
};

std::vector<Interface> outwardInterfaces() {
    std::vector<Interface> found;
    ifaddrs* all = nullptr;
    if (getifaddrs(&all) != 0)
        return found;
    for (const ifaddrs* entry = all; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        char ip[INET_ADDRSTRLEN];
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr, ip, sizeof ip);
        found.push_back({entry->ifa_name, ip});
    }
    freeifaddrs(all);
    return found;
}

std::string interfaceOf(const std::string& ip) {
    for (const auto& candidate : outwardInterfaces())
        if (ip.empty() || candidate.ip == ip)
            return candidate.name;
    return {};
}

} // namespace

std::string getLocalIP() {
    const auto interfaces = outwardInterfaces();
    return interfaces.empty() ? "127.0.0.1" : interfaces.front().ip;
}

std::string getMac(const std::string& interfaceName) {
    std::string mac;
    std::ifstream("/sys/class/net/" + interfaceName + "/address") >> mac;
    std::replace(mac.begin(), mac.end(), ':', '-');
    return mac;
}

std::string getLocalMac(const std::string& interfaceName, const std::string& ip, bool upperCase) {
    const std::string mac = getMac(interfaceName.empty() ? interfaceOf(ip) : interfaceName);
    return upperCase ? boost::to_upper_copy(mac) : mac;
}

} // namespace utils
