#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace sandbox {

/// What the counter throws to turn a call down. The text is UTF-8.
struct Refusal {
    int code;
    std::string text;
};

inline constexpr int BAD_CALL = 100, BAD_PASSWORD = 101, UNKNOWN_CONTRACT = 102, NO_MONEY = 103, NO_POSITION = 104,
                     NOT_CANCELLABLE = 105;

struct Contract {
    std::string code, exchange, name;
    double price, multiplier, marginRatio, fee;

    double margin(int lots) const { return price * multiplier * marginRatio * lots; }
};

struct Leg {
    const Contract* contract;
    bool buy;
};

struct Order {
    enum Status : char { Resting = '2', Cancelled = '6', Filled = '8' };

    std::vector<Leg> legs;
    std::string offset, hedge, property, spreadCode;
    double price = 0;
    int lots = 0;
    int number = 0;
    int time = 0;
    Status status = Resting;

    bool opens() const { return offset == "1"; }
};

/// One leg of a filled order. An opening one is also a position, of which `held` lots are left.
struct Trade {
    std::size_t order, leg;
    int held;
};

/// One account's money, orders and positions. Owned by the counter, and used on its thread.
class Account {
public:
    std::string id, password, clientId, futuresAccount, name;
    int branch = 0;
    double deposit = 0, fees = 0, margin = 0, frozen = 0;
    std::vector<Order> orders;
    std::vector<Trade> trades;

    double available() const { return deposit - fees - margin - frozen; }

    /// Both throw a Refusal and then change nothing.
    Order& place(Order order);
    const Order& cancel(int number);
    /// Fills a resting order if its price allows.
    bool tryFill(Order& order);

private:
    /// What is held of one contract on one side.
    struct Holding {
        std::deque<std::size_t> trades; ///< the opening trades with lots left, oldest first
        long long closable = 0;         ///< lots that no resting order is waiting to close
    };

    Holding& closedBy(const Leg& leg) { return holdings_[{leg.contract, !leg.buy}]; }
    void reserve(const Order& order, int sign);
    void open(const Leg& leg, int lots);
    void close(const Leg& leg, int lots);

    std::map<std::pair<const Contract*, bool>, Holding> holdings_;
};

} // namespace sandbox
