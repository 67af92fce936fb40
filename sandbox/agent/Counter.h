#pragma once

#include <map>
#include <set>
#include <variant>

#include "Account.h"
#include "net/NetConnection.h"
#include "utils/Configuration.h"

namespace sandbox {

/// The pretend counter: answers the agent's "request" calls from memory and pushes reports. Owned by main; only the
/// server's thread calls it.
class Counter {
public:
    using Record = std::map<std::string, std::variant<std::string, int, double>>;
    using Records = std::vector<Record>;
    /// Records by a key that places each in its list, as its order or trade number does.
    using Keyed = std::map<std::string, Record>;
    using Params = std::map<std::string, std::string>;

    explicit Counter(const utils::Configuration& config);

    void onCall(const net::NetConnectionPtr& link, const net::Frame& call);
    void onEnd(const net::NetConnectionPtr& link);

private:
    Account& authenticate(const std::string& id, const std::string& password);
    Keyed execute(int funcNo, Params& params, const net::NetConnectionPtr& link);
    const Contract& contract(const std::string& code) const;
    Keyed contractRecords(Params& params) const;
    Record placeOrder(Account& account, Params& params, bool spread);
    Record cancelOrder(Account& account, Params& params);
    void report(const Account& account, int funcNo, const Record& record);

    std::map<std::string, Account> accounts_;
    std::map<std::string, Contract> contracts_;
    std::map<std::string, std::set<net::NetConnectionPtr>> subscribers_;
    std::vector<std::pair<std::string, net::Frame>> reports_; ///< by account; they follow the call's answer
};

} // namespace sandbox
