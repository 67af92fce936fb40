#include "Common/MachineInfo.h"

#include <boost/algorithm/string/predicate.hpp>

#include "Common/Rows.h"
#include "Common/Text.h"

namespace broker {
namespace {

std::string without(std::string text, std::string_view characters) {
    const auto unwanted = [&](char c) { return characters.find(c) != std::string_view::npos; };
    text.erase(std::remove_if(text.begin(), text.end(), unwanted), text.end());
    return text;
}

/// A tail is an example of the wanted form: one without the separator asks for none.
bool omits(const std::string& tail, char separator) {
    return !tail.empty() && !contains(tail, separator);
}

std::string asItIs(const std::string& text) {
    return text;
}

std::string withoutLineFeeds(const std::string& text) {
    return without(text, "\n");
}

std::string withoutLineBreaks(const std::string& text) {
    return without(text, "\r\n");
}

std::string noOption(const std::string& text, const std::string& /*tail*/) {
    return text;
}

std::string ipForm(const std::string& text, const std::string& tail) {
    return omits(tail, ':') ? text.substr(0, text.find(':')) : text;
}

std::string macForm(const std::string& text, const std::string& tail) {
    const std::string digits = without(text, "-:");
    if (!contains(tail, ':'))
        return omits(tail, '-') ? digits : text;
    std::string pairs = digits.substr(0, 2);
    for (std::size_t start = 2; start < 12; start += 2)
        pairs += ":" + digits.substr(start, 2);
    return pairs;
}

std::string guidForm(const std::string& text, const std::string& tail) {
    return omits(tail, '-') ? without(text, "-") : text;
}

std::string biosForm(const std::string& text, const std::string& tail) {
    return omits(tail, '_') ? without(text, "_") : text;
}

struct Item {
    std::string_view name;
    std::size_t position;
    std::string (*clean)(const std::string& text);
    std::string (*form)(const std::string& text, const std::string& tail);
    std::size_t shortestTail = 0;
};

// In the order in which tokens are tried: "CPUID2" has to come before "CPUID".
// clang-format off
constexpr Item ITEMS[] = {
    {"IP", 0, asItIs, ipForm},
    {"MAC", 1, asItIs, macForm},
    {"GUID", 2, asItIs, guidForm},
    {"CPUID2", 7, asItIs, noOption},
    {"CPUID", 3, trimBlanks, noOption},
    {"BIOSID", 4, asItIs, biosForm},
    {"DISKID", 5, trimBlanks, noOption},
    {"DISKNAME", 6, asItIs, noOption},
    {"DISKINFO", 9, withoutLineBreaks, noOption},
    {"LOCALIP", 10, asItIs, noOption},
    {"VER", 11, asItIs, noOption, 1},
    {"USERNAME", 8, withoutLineFeeds, noOption},
};
// clang-format on

std::string expand(const std::string& token, const std::vector<std::string>& positions) {
    const Item* item = findRow(Rows<Item>(ITEMS), [&](const Item& candidate) {
        return token.size() >= candidate.name.size() + candidate.shortestTail &&
               boost::starts_with(token, candidate.name);
    });
    if (!item)
        return token;
    const std::string tail = token.substr(item->name.size());
    const std::string text = item->clean(positions[item->position]);
    return item->form(text.empty() ? tail : text, tail);
}

} // namespace

std::string layOutMachineInfo(const std::string& info, const std::string& format) {
    auto positions = splitAt(info, "|");
    positions.resize(std::size(ITEMS));
    std::string result;
    for (const auto& token : splitAt(format, "%"))
        result += expand(token, positions);
    return result;
}

} // namespace broker
