/*
 * Runs the agent program as a process and plays its caller over one link, to check that a paged
 * query loses no record when one disappears between two pages. Trades and page reads share one
 * method that adds the login fields, numbers the frame and waits for its answer, so calls run
 * strictly one after another. What a query finds therefore depends on the order of the calls and
 * the account they name.
 */
#include <map>

#include "support/Documents.h"
#include "support/Peer.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace test {
namespace {

constexpr int ORDER_FUNC = 338202;
constexpr int POSITION_QUERY_FUNC = 338303;
constexpr int POSITION_DETAIL_QUERY_FUNC = 338307;

constexpr char CONFIG[] = R"([account.a]
password = p
balance = 1000000
[account.b]
password = p
balance = 1000000
[contract.rb2705]
exchange = F3
price = 3500
multiplier = 10
margin_ratio = 0.1
fee = 3
[contract.m2705]
exchange = F2
price = 2900
multiplier = 10
margin_ratio = 0.08
fee = 1.5
)";

/// The pretend agent, called as the module calls it.
class Agent : public testing::Test {
protected:
    // The order of these three members matters: the agent's arguments write the file into `dir`,
    // and the link needs the address of a running agent. Port 0 lets the system choose a free
    // port.
    const TempDir dir;
    Process agent{{AGENT_FILE, "--config", dir.write("agent.ini", CONFIG), "--listen", "127.0.0.1:0"}};
    const Peer link = Peer::connect(agent.listeningAddress());

    void TearDown() override { EXPECT_EQ(agent.stop(), 0); }

    // `params` is a copy, so the two added fields don't reach the caller's map. Each pair becomes
    // one element of the list, `request_num` and 1 giving {'name': 'request_num', 'value': '1'}.
    // Values go between the quotes unescaped and must hold no single quote.
    bson::BSONObj call(int funcNo, const std::string& account, std::map<std::string, std::string> params) {
        params["fund_account"] = account;
        params["password"] = "p";
        std::string list;
        for (const auto& [name, value] : params)
            list += (list.empty() ? "" : ", ") + ("{'name': '" + name + "', 'value': '" + value + "'}");
        link.send(net::Frame::call(++seq_, "request",
                                   doc("{'func_no': " + std::to_string(funcNo) + ", 'param': [" + list + "]}")));
        const net::Frame answer = link.receive();
        EXPECT_EQ(answer.seq, seq_);
        EXPECT_THAT(answer.body, Has("{'error_no': 0}"));
        return answer.body;
    }

    /// A market order of one lot, which fills.
    void trade(const std::string& account, const std::string& code, const char* side, const char* offset) {
        call(ORDER_FUNC, account,
             {{"futu_code", code},
              {"entrust_bs", side},
              {"futures_direction", offset},
              {"hedge_type", "1"},
              {"entrust_prop", "F1"},
              {"entrust_amount", "1"}});
    }

    /// The `key` of each record of the page of one record after `position`, which moves on to the last one's.
    std::vector<std::string> page(int query, const std::string& account, const char* key, std::string& position) {
        std::vector<std::string> keys;
        const bson::BSONObj answer = call(query, account, {{"request_num", "1"}, {"position_str", position}});
        for (const auto& element : answer.getField("records").elements()) {
            keys.push_back(textAt(element.asObject(), key));
            position = textAt(element.asObject(), "position_str");
        }
        return keys;
    }

private:
    std::int64_t seq_ = 0;
};

// In the first case T1 is read and then closed. Going on after T1's position gives T2 and T3,
// whereas skipping one record of the two left would lose T2. Each case has an account to itself.
TEST_F(Agent, PagesOnFromTheLastRecordSentThoughARecordGoesBetweenPages) {
    const struct {
        int query;
        const char* account;
        const char* key;
        std::vector<std::string> opened;
        std::string closed;
        std::vector<std::string> pages;
    } cases[] = {
        // A close takes the oldest detail, the one of the first page.
        {POSITION_DETAIL_QUERY_FUNC, "a", "business_no", {"rb2705", "rb2705", "m2705"}, "rb2705", {"T1", "T2", "T3"}},
        // Positions go by contract, and the first page's is closed.
        {POSITION_QUERY_FUNC, "b", "futu_code", {"rb2705", "m2705"}, "m2705", {"m2705", "rb2705"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.query);
        for (const std::string& code : each.opened)
            trade(each.account, code, "1", "1");
        std::string position;
        std::vector<std::string> seen = page(each.query, each.account, each.key, position);
        trade(each.account, each.closed, "2", "2");
        // Ends at the first page that adds nothing, which after T1, T2 and T3 is the fourth
        // request.
        for (std::size_t last = 0; seen.size() > last;) {
            last = seen.size();
            for (const std::string& key : page(each.query, each.account, each.key, position))
                seen.push_back(key);
        }
        EXPECT_EQ(seen, each.pages);
    }
}

} // namespace
} // namespace test
