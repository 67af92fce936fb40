#pragma once

#include <atomic>
#include <set>

#include "net/NetManager.h"
#include "net/RPCServer.h"
#include "support/Documents.h"
#include "support/Inbox.h"
#include "utils/ServiceThread.h"

namespace test {

/// An agent that answers by itself, reports every order on all its links, and cuts a link now and then.
/// Owned by the test; it works on a thread of its own, and any thread may use its public part.
class BusyAgent {
public:
    /// An order with this reference is never answered; its account goes to `held`.
    static constexpr int HELD_ORDER_REF = 999;

    std::atomic<bool> cutting = true;
    Inbox<std::string> held;

    const std::string& address() const { return server_.address(); }

private:
    static constexpr int ORDER = 338202;
    static constexpr int ORDER_PUSH = 620002;
    static constexpr int CALLS_PER_CUT = 61;

    static std::string param(const net::Frame& call, const std::string& name) {
        for (const auto& entry : call.body.getField("param").elements())
            if (textAt(entry.asObject(), "name") == name)
                return textAt(entry.asObject(), "value");
        return {};
    }

    void onCall(const net::NetConnectionPtr& link, const net::Frame& call) {
        links_.insert(link);
        if (cutting && ++calls_ % CALLS_PER_CUT == 0)
            return link->abort();
        const std::string loginName = param(call, "account_content");
        const std::string account = loginName.empty() ? param(call, "fund_account") : loginName;
        if (param(call, "entrust_reference") == std::to_string(HELD_ORDER_REF))
            return held.put(account);

        const std::string records =
            "'records': [{'client_id': 'c', 'user_token': 't', 'branch_no': 1, "
            "'client_name': 'n', 'entrust_no': 12, 'fund_account': '" +
            account + "', 'futures_account': '" + account + "'}]";
        if (testing::Value(call.body, Has("{'func_no': " + std::to_string(ORDER) + "}")))
            pushToAll(
                doc("{'func_id': " + std::to_string(ORDER_PUSH) + ", 'account': '" + account + "', " + records + "}"));
        link->send(net::Frame::answer(call.seq, doc("{'error_no': 0, " + records + "}")));
    }

    void pushToAll(const bson::BSONObj& push) const {
        for (const auto& link : links_)
            link->send(net::Frame::notification("pushData", push));
    }

    int calls_ = 0;
    std::set<net::NetConnectionPtr> links_;
    utils::thread::ServiceThread thread_;
    net::RPCServer server_{boost::make_shared<net::NetManager>(thread_.service()),
                           {"127.0.0.1:0", "", ""},
                           [this](const auto& link, const auto& call) { onCall(link, call); },
                           [this](const auto& link) { links_.erase(link); }};
};

} // namespace test
