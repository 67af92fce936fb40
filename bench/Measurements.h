#pragma once

// Each prints its absolute figures and its rows, and throws when the work that it timed was not done right.
namespace bench {

void measureOrder();
void measureRecord();
void measureRoundTrip();
/// Both the time and the memory of a long answer.
void measureLongAnswer();
void measureThreads();

void checkLongestList();
void checkOversizedAnswer();

} // namespace bench
