#include "Common/MachineInfo.h"

#include <boost/algorithm/string/predicate.hpp>
#include <cctype>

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

/// What is wrong with the host's text of an item, whatever form the layout asks for; nothing when it is right.
using Judge = std::optional<std::string> (*)(const std::string& item);

std::optional<std::string> anyText(const std::string& /*item*/) {
    return std::nullopt;
}

constexpr unsigned char LAST_ASCII = 0x7f;

bool isAsciiOnly(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c <= LAST_ASCII; });
}

std::optional<std::string> asciiAddress(const std::string& item) {
    if (isAsciiOnly(item))
        return std::nullopt;
    return formatText("an IP address in ASCII is wanted, not [%s]", item);
}

constexpr std::string_view MAC_SEPARATORS = "-:.";

bool isHexOnly(std::string_view digits) {
    return std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

std::optional<std::string> hexWanted(const std::string& text) {
    return formatText("a MAC address of hex digits is wanted, not [%s]", text);
}

/// Pairs of anything but hex digits would be no address, and could cut a character in two.
std::optional<std::string> hexAddress(const std::string& item) {
    return isHexOnly(without(item, MAC_SEPARATORS)) ? std::nullopt : hexWanted(item);
}

/// An item's text in the form that its tail asks for; nothing, and in `why` what is wrong, when the text cannot take
/// it.
using Form = std::optional<std::string> (*)(const std::string& text, const std::string& tail, std::string& why);

std::optional<std::string> noOption(const std::string& text, const std::string& /*tail*/, std::string& /*why*/) {
    return text;
}

std::optional<std::string> ipForm(const std::string& text, const std::string& tail, std::string& /*why*/) {
    return omits(tail, ':') ? text.substr(0, text.find(':')) : text;
}

constexpr std::size_t MAC_DIGITS = 12;
constexpr std::size_t MAC_PAIR = 2;

/// The colon form is six pairs, and fewer digits would send pairs that are cut short or missing. Its text may be the
/// tail, which no judge has seen.
std::optional<std::string> macForm(const std::string& text, const std::string& tail, std::string& why) {
    const std::string digits = without(text, MAC_SEPARATORS);
    if (!contains(tail, ':'))
        return omits(tail, '-') ? digits : text;
    if (!isHexOnly(digits))
        why = *hexWanted(text);
    else if (digits.size() < MAC_DIGITS)
        why = formatText("a MAC address of 12 digits is wanted, not [%s]", text);
    if (!why.empty())
        return std::nullopt;
    std::string pairs = digits.substr(0, MAC_PAIR);
    for (std::size_t start = MAC_PAIR; start < MAC_DIGITS; start += MAC_PAIR)
        pairs += ":" + digits.substr(start, MAC_PAIR);
    return pairs;
}

std::optional<std::string> guidForm(const std::string& text, const std::string& tail, std::string& /*why*/) {
    return omits(tail, '-') ? without(text, "-") : text;
}

std::optional<std::string> biosForm(const std::string& text, const std::string& tail, std::string& /*why*/) {
    return omits(tail, '_') ? without(text, "_") : text;
}

struct Item {
    std::string_view name;
    std::size_t position;
    std::string (*clean)(const std::string& text);
    Judge judge;
    Form form;
    std::size_t shortestTail = 0;
};

// In the order in which tokens are tried: "CPUID2" has to come before "CPUID".
// clang-format off
constexpr Item ITEMS[] = {
    {"IP", 0, asItIs, asciiAddress, ipForm},
    {"MAC", 1, asItIs, hexAddress, macForm},
    {"GUID", 2, asItIs, anyText, guidForm},
    {"CPUID2", 7, asItIs, anyText, noOption},
    {"CPUID", 3, trimBlanks, anyText, noOption},
    {"BIOSID", 4, asItIs, anyText, biosForm},
    {"DISKID", 5, trimBlanks, anyText, noOption},
    {"DISKNAME", 6, asItIs, anyText, noOption},
    {"DISKINFO", 9, withoutLineBreaks, anyText, noOption},
    {"LOCALIP", 10, asItIs, anyText, noOption},
    {"VER", 11, asItIs, anyText, noOption, 1},
    {"USERNAME", 8, withoutLineFeeds, anyText, noOption},
};
// clang-format on

std::optional<std::string> expand(const std::string& token, const std::vector<std::string>& positions,
                                  std::string& why) {
    const Item* item = findRow(Rows<Item>(ITEMS), [&](const Item& candidate) {
        return token.size() >= candidate.name.size() + candidate.shortestTail &&
               boost::starts_with(token, candidate.name);
    });
    if (!item)
        return token;
    const std::string tail = token.substr(item->name.size());
    const std::string text = item->clean(positions[item->position]);
    if (auto wrong = item->judge(text)) {
        why = std::move(*wrong);
        return std::nullopt;
    }
    return item->form(text.empty() ? tail : text, tail, why);
}

} // namespace

std::optional<std::string> layOutMachineInfo(const std::string& info, const std::string& format, std::string& why) {
    auto positions = splitAt(info, "|");
    positions.resize(std::size(ITEMS));
    std::string result;
    for (const auto& token : splitAt(format, "%")) {
        const auto item = expand(token, positions, why);
        if (!item)
            return std::nullopt;
        result += *item;
    }
    return result;
}

} // namespace broker
