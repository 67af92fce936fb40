/*
 * Books the orders of one account against its money and positions. An order is checked and has its
 * needs reserved in place, then either tryFill or cancel gives the reservation back. A fill also
 * charges fees and margin and records one trade per leg, which opens a position or uses up older
 * ones.
 */
#include "Account.h"

#include <algorithm>

namespace sandbox {
namespace {

constexpr char MARKET_ORDER[] = "F1";

// Three lots at price 3500, multiplier 10, margin ratio 0.1 and fee 2 need 10500 + 6 = 10506 per
// leg. A closing order needs 0.
double moneyNeeded(const Order& order) {
    double sum = 0;
    for (const Leg& leg : order.legs)
        sum += order.opens() ? leg.contract->margin(order.lots) + leg.contract->fee * order.lots : 0;
    return sum;
}

// A spread's market is the first leg's price less the second's: 3500 and 3400 make 100, so a buy
// fills at 100 or more and a sell at 100 or less.
bool reachesMarket(const Order& order) {
    const double market = order.legs[0].contract->price - (order.legs.size() > 1 ? order.legs[1].contract->price : 0);
    return order.property == MARKET_ORDER || (order.legs[0].buy ? order.price >= market : order.price <= market);
}

} // namespace

Order& Account::place(Order order) {
    if (order.opens() && moneyNeeded(order) > available())
        throw Refusal{NO_MONEY, "可用资金不足"};
    for (const Leg& leg : order.legs)
        if (!order.opens() && closedBy(leg).closable < order.lots)
            throw Refusal{NO_POSITION, "可平持仓不足"};
    reserve(order, 1);
    // Numbers start at 1, so an order sits at its number less one. The returned reference holds
    // until the next order is added, which may move the vector.
    order.number = static_cast<int>(orders.size()) + 1;
    return orders.emplace_back(std::move(order));
}

const Order& Account::cancel(int number) {
    if (number < 1 || number > static_cast<int>(orders.size()) || orders[number - 1].status != Order::Resting)
        throw Refusal{NOT_CANCELLABLE, "委托不存在或已结束"};
    Order& order = orders[number - 1];
    order.status = Order::Cancelled;
    reserve(order, -1);
    return order;
}

bool Account::tryFill(Order& order) {
    if (!reachesMarket(order))
        return false;
    order.status = Order::Filled;
    // Returns the reservation first, since the loop below charges the same fee, margin and
    // closable lots for good.
    reserve(order, -1);
    for (std::size_t index = 0; index < order.legs.size(); ++index) {
        const Leg& leg = order.legs[index];
        fees += leg.contract->fee * order.lots;
        margin += leg.contract->margin(order.opens() ? order.lots : -order.lots);
        // Must come before open, which takes the last trade as the one to hold.
        trades.push_back({static_cast<std::size_t>(order.number - 1), index, order.opens() ? order.lots : 0});
        if (order.opens())
            open(leg, order.lots);
        else
            close(leg, order.lots);
    }
    return true;
}

/// Sets aside (1) or gives back (-1) the money or the lots that a resting order needs.
void Account::reserve(const Order& order, int sign) {
    frozen += sign * moneyNeeded(order);
    if (!order.opens())
        for (const Leg& leg : order.legs)
            closedBy(leg).closable -= sign * order.lots;
}

void Account::open(const Leg& leg, int lots) {
    Holding& holding = holdings_[{leg.contract, leg.buy}];
    holding.trades.push_back(trades.size() - 1);
    holding.closable += lots;
}

void Account::close(const Leg& leg, int lots) {
    Holding& holding = closedBy(leg);
    holding.closable -= lots;
    // Uses up the oldest trades first: closing 4 lots against trades of 2 and 3 empties the first
    // and leaves 1 in the second.
    while (lots > 0) {
        Trade& oldest = trades[holding.trades.front()];
        const int closed = std::min(lots, oldest.held);
        oldest.held -= closed;
        lots -= closed;
        if (oldest.held == 0)
            holding.trades.pop_front();
    }
}

} // namespace sandbox
