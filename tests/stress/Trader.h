#pragma once

#include <atomic>
#include <set>

#include "support/Documents.h"
#include "support/Peer.h"

namespace test {

/// What all traders have seen, to show that the scenario reached each of its roads. Any thread may count.
struct Tally {
    std::atomic<int> reports = 0;
    std::atomic<int> notices = 0;
    std::atomic<int> closedByHost = 0;
};

/// One client connection, which checks every frame it reads. Owned and called by one thread.
class Trader {
public:
    Trader(const std::string& host, std::string account, Tally& tally)
        : peer_(Peer::connect(host)), account_(std::move(account)), tally_(tally) {}

    void logIn() {
        ask("login", "'userName': '" + account_ + "', 'password': 'p', 'addresses': ['x']");
        loginSeq_ = seq_;
    }

    void order(int orderRef) {
        ask("order",
            "'ExchangeID': 'SHFE', 'InstrumentID': 'rb2705', 'Direction': 48, 'OffsetFlag': 48, 'Volume': 1,"
            "'HedgeFlag': 49, 'OrderPriceType': 50, 'Price': 4512.5, 'OrderRef': '" +
                std::to_string(orderRef) + "'");
    }

    void logOut() { ask("logout", ""); }

    /// False when the host closes the connection first. Throws when an answer stays away.
    bool awaitAnswers() {
        while (!owed_.empty()) {
            if (!readFrame()) {
                ++tally_.closedByHost;
                return false;
            }
        }
        return true;
    }

    /// False at the connection's end.
    bool readFrame() {
        const auto bytes = peer_.receiveBytes();
        if (!bytes)
            return false;
        const auto frame = net::Frame::decode(bson::BSONObj::fromBytes(*bytes));
        if (frame.type == net::Frame::Type::Answer)
            onAnswer(frame);
        else if (frame.func == "pushRaw")
            onReport(frame);
        else if (frame.func == "pushMarketStatus")
            ++tally_.notices;
        return true;
    }

private:
    void ask(const std::string& func, const std::string& params) {
        owed_.insert(++seq_);
        peer_.send(net::Frame::call(seq_, func, doc("{" + params + "}")));
    }

    void onAnswer(const net::Frame& answer) {
        EXPECT_EQ(owed_.erase(answer.seq), 1u) << account_ << " got an answer too many for " << answer.seq;
        // The subscription that follows a successful login is answered under the login's number.
        if (answer.seq == loginSeq_ && testing::Value(answer.body, Has("{'success': true}")))
            owed_.insert(std::exchange(loginSeq_, 0));
    }

    void onReport(const net::Frame& report) {
        EXPECT_EQ(textAt(report.body, "param.InvestorID"), account_);
        ++tally_.reports;
    }

    Peer peer_;
    std::string account_;
    Tally& tally_;
    std::int64_t seq_ = 0;
    std::int64_t loginSeq_ = 0;
    std::set<std::int64_t> owed_;
};

} // namespace test
