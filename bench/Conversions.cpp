// What the module's conversions cost, in this process and on one thread.
#include <cstdio>

#include "Allocations.h"
#include "LocalBroker.h"
#include "Measure.h"
#include "Measurements.h"
#include "OrderFloor.h"
#include "RecordFloor.h"
#include "Samples.h"

namespace bench {
namespace {

// An odd number, so the median is the middle sample: 101 * 50 / 100 gives index 50, with 50
// samples on either side.
constexpr std::size_t ROUNDS = 101;
// Many orders go into one timing, which spreads the cost of reading the clock over 500 of them.
constexpr std::size_t ORDERS_PER_ROUND = 500;

/// The two take turns, so that a busy moment of the machine hits both. Allocations are counted in one more round.
template <class Module, class Floor>
void compare(const char* name, std::size_t itemsPerRound, Module module, Floor floor) {
    std::vector<double> moduleTimes, floorTimes;
    for (std::size_t round = 0; round < ROUNDS; ++round) {
        moduleTimes.push_back(timed(module) / itemsPerRound);
        floorTimes.push_back(timed(floor) / itemsPerRound);
    }
    // An average over the round: 1500 allocations for 500 orders print as 3.0.
    const double moduleAllocations = static_cast<double>(allocationsOf(module)) / itemsPerRound;
    const double floorAllocations = static_cast<double>(allocationsOf(floor)) / itemsPerRound;
    std::printf("# %s: module %.2f us, floor %.2f us\n", name, median(moduleTimes), median(floorTimes));
    std::printf("# %s: module %.1f heap allocations, floor %.1f\n", name, moduleAllocations, floorAllocations);
    std::printf("%s_ratio %.2f\n", name, median(moduleTimes) / median(floorTimes));
    std::printf("%s_allocations %.1f\n", name, moduleAllocations);
}

// Compares the encoded bytes, so the order of fields and their types count as well as the values.
// The message cuts both texts to SHOWN characters.
void requireSame(const bson::BSONObj& module, const plain::Document& floor) {
    constexpr std::size_t SHOWN = 2000;
    if (module.bytes() != plain::bytesOf(floor))
        throw std::runtime_error(
            "the floor writes another document than the module\nmodule: " + module.toString().substr(0, SHOWN) +
            "\nfloor:  " + bson::BSONObj::fromBytes(plain::bytesOf(floor)).toString().substr(0, SHOWN));
}

} // namespace

void measureOrder() {
    broker::FinalBroker<LocalBroker> broker(ACCOUNT);
    const bson::BSONObj params = orderParams();
    // This first order fills lastCall for the comparison. No results are given, so the order stays
    // unanswered and no answer is converted in the time measured.
    broker.ask("order", params);
    requireSame(broker.lastCall(), orderFloor(params.bytes()));

    const auto module = [&] {
        const std::size_t before = broker.callCount();
        for (std::size_t count = 0; count < ORDERS_PER_ROUND; ++count)
            broker.ask("order", params);
        require(broker.callCount() == before + ORDERS_PER_ROUND, "every order is encoded");
    };
    const auto floor = [&] {
        for (std::size_t count = 0; count < ORDERS_PER_ROUND; ++count)
            orderFloor(params.bytes());
    };
    compare("order", ORDERS_PER_ROUND, module, floor);
}

void measureRecord() {
    broker::FinalBroker<LocalBroker> broker(ACCOUNT);
    const bson::BSONObj page = counterPage(ORDER_QUERY, 0, PAGE_RECORDS);
    const bson::BSONObj end = counterPage(ORDER_QUERY, PAGE_RECORDS, 0);
    // The empty page after the full one ends the query.
    const auto module = [&] { broker.ask("queryOrder", {}, {page, end}); };
    // Run once untimed, as the floor learns the host's record from the module's own answer.
    module();

    const RecordFloor converter(page.getField("records").elements().front().asObject(),
                                recordsOf(broker.lastAnswer(), PAGE_RECORDS).front().asObject());
    // The returned document is dropped inside the timed call, so freeing it is part of the floor's
    // time.
    const auto floor = [&] { return converter.convert(page.bytes(), PAGE_RECORDS); };
    requireSame(broker.lastAnswer(), floor());
    compare("record", PAGE_RECORDS, module, floor);
    recordsOf(broker.lastAnswer(), PAGE_RECORDS);
}

} // namespace bench
