#include "Common/CounterText.h"

#include <atomic>

#include "utils/Encoding.h"

namespace broker {
namespace {

std::atomic<bool> counterTextIsGbk{false};

} // namespace

void setCounterTextIsGbk(bool gbk) {
    counterTextIsGbk = gbk;
}

std::string fromCounterText(std::string text) {
    return counterTextIsGbk ? utils::gbk2utf8(text) : std::move(text);
}

} // namespace broker
