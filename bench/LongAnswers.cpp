// Long answers, through a real host.
#include <atomic>
#include <cstdio>

#include "Caller.h"
#include "CannedAgent.h"
#include "Measure.h"
#include "Measurements.h"
#include "Samples.h"
#include "Server.h"

namespace bench {
namespace {

constexpr std::size_t LONG_ANSWER = 50000;
constexpr std::size_t LONGEST_LIST = 1000000;
constexpr std::size_t OVERSIZED_ANSWER = 150000;
constexpr std::size_t ROUNDS = 5;
constexpr std::size_t SHORT_QUERIES_PER_ROUND = 10;
constexpr double MEGABYTE = 1e6;
constexpr double SECOND = 1e6;

/// A session of a fresh host, whose counter has as many records as each query says.
class Desk {
public:
    // A page past the total is empty, which ends the host's query. Other pages come whole, so a
    // total should be a multiple of PAGE_RECORDS.
    explicit Desk(CannedAgent::Pages pages)
        : agent_([this, pages = std::move(pages)](std::size_t first) {
              return first < total_ ? pages(first) : counterPage(ORDER_QUERY, first, 0);
          }) {}

    Caller::Reply query(const char* func, std::size_t total) {
        total_ = total;
        return caller_.call(func, {});
    }

    double peakBytes() const { return host_.peakBytes(); }

private:
    // The order of the members matters. The agent's thread reads total_, the host needs the
    // agent's address and the caller the host's. Destruction runs the other way: caller, host,
    // agent.
    std::atomic<std::size_t> total_{0};
    const CannedAgent agent_;
    const Server host_ = Server::host(agent_.address());
    Caller caller_ = Caller::loggedIn(host_.address(), ACCOUNT);
};

// Builds each page when it is asked for, so that the pages of a very long list are not all held at
// once.
CannedAgent::Pages freshPages(int funcNo) {
    return [funcNo](std::size_t first) { return counterPage(funcNo, first, PAGE_RECORDS); };
}

/// Built beforehand, so that the time measured is the host's.
CannedAgent::Pages readyPages(int funcNo, std::size_t total) {
    std::vector<bson::BSONObj> pages;
    for (std::size_t first = 0; first < total; first += PAGE_RECORDS)
        pages.push_back(counterPage(funcNo, first, PAGE_RECORDS));
    // Pages start at multiples of PAGE_RECORDS, so the division gives the index; `at` throws for a
    // page beyond the total.
    return [pages](std::size_t first) { return pages.at(first / PAGE_RECORDS); };
}

// The codes run from contractCode(1) upwards, so a lost, repeated or swapped record breaks the
// match at its place.
void requireWhole(const bson::BSONObj& answer, std::size_t total) {
    std::size_t number = 0;
    for (const auto& record : recordsOf(answer, total))
        require(record.asObject().getField("InstrumentID").asString() == contractCode(++number),
                "every record arrives once, in order");
}

double timePerOrder(Desk& desk, std::size_t total) {
    // The host frees a query's records after it has answered; an empty query waits for that.
    desk.query("queryOrder", 0);
    const Caller::Reply reply = desk.query("queryOrder", total);
    // Checked after the clock has stopped, so the check costs the figure nothing.
    requireWhole(reply.result, total);
    return reply.microseconds / total;
}

/// On a host that has answered nothing yet, whose peak is still that of the login.
void measureMemory(Desk& desk) {
    // A peak never falls, so the growth shows only what goes beyond the highest use so far.
    const double before = desk.peakBytes();
    const bson::BSONObj answer = desk.query("queryOrder", LONG_ANSWER).result;
    const double growth = desk.peakBytes() - before;
    requireWhole(answer, LONG_ANSWER);
    std::printf("# memory: the peak grew by %.1f MB for an answer of %.1f MB\n", growth / MEGABYTE,
                answer.size() / MEGABYTE);
    std::printf("memory_ratio %.2f\n", growth / answer.size());
}

void measureGrowth(Desk& desk) {
    std::vector<double> shortTimes, longTimes;
    for (std::size_t round = 0; round < ROUNDS; ++round) {
        // Short and long queries alternate, so that a slow moment of the machine touches both.
        // Five rounds give 50 short samples and 5 long ones.
        for (std::size_t count = 0; count < SHORT_QUERIES_PER_ROUND; ++count)
            shortTimes.push_back(timePerOrder(desk, PAGE_RECORDS));
        longTimes.push_back(timePerOrder(desk, LONG_ANSWER));
    }
    std::printf("# growth: %.2f us a record of %zu, %.2f us a record of %zu\n", median(longTimes), LONG_ANSWER,
                median(shortTimes), PAGE_RECORDS);
    // Times are per record: 1.00 means that the cost grows in step with the length, 2.00 that a
    // record costs twice as much in the long answer.
    std::printf("growth_ratio %.2f\n", median(longTimes) / median(shortTimes));
}

} // namespace

void measureLongAnswer() {
    Desk desk(readyPages(ORDER_QUERY, LONG_ANSWER));
    // Memory comes first: the growth queries would raise the peak beforehand and hide the
    // increase.
    measureMemory(desk);
    measureGrowth(desk);
}

void checkLongestList() {
    Desk desk(freshPages(INSTRUMENT_QUERY));
    const Caller::Reply reply = desk.query("queryInstrument", LONGEST_LIST);
    requireWhole(reply.result, LONGEST_LIST);
    std::printf("queryInstrument of %zu records arrived whole: %.1f MB in %.1f s, host's peak %.0f MB\n", LONGEST_LIST,
                reply.result.size() / MEGABYTE, reply.microseconds / SECOND, desk.peakBytes() / MEGABYTE);
}

void checkOversizedAnswer() {
    Desk desk(freshPages(ORDER_QUERY));
    const bson::BSONObj answer = desk.query("queryOrder", OVERSIZED_ANSWER).result;
    require(!succeeded(answer), "an answer past the document limit is an error");
    // The failed query must leave the session usable.
    requireWhole(desk.query("queryOrder", PAGE_RECORDS).result, PAGE_RECORDS);
    std::printf("queryOrder of %zu records got %s, and the session's next query was served\n", OVERSIZED_ANSWER,
                answer.toString().c_str());
}

} // namespace bench
