#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers and their texts. Nothing here follows the process's locale: a host that sets a decimal comma must not
// change a price.
namespace broker {

/// Doubles closer than this count as the same number.
inline constexpr double TOLERANCE = 1e-5;

/// std::from_chars takes "-" but not "+".
inline std::string_view withoutPlus(std::string_view text) {
    return text.size() > 1 && text[0] == '+' && text[1] != '-' ? text.substr(1) : text;
}

/// The whole text as a number with an optional sign; nothing when it is something else or out of range, which for a
/// double includes a number too small to be told from zero ("1e-400").
template <class Number>
std::optional<Number> parseNumber(std::string_view text) {
    text = withoutPlus(text);
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end ? std::optional(value) : std::nullopt;
}

/// As atof: the number that the text starts with, else 0. Unlike atof, throws std::range_error for a number too
/// small to be told from zero ("1e-400"), so that it is refused rather than taken for 0.
double leadingDouble(const std::string& text);
/// As atoi, but a number beyond the range gives the nearest int.
int leadingInt(std::string_view text);

/// False for NaN as well.
bool fitsInt64(double value);
/// The integer part, after moving TOLERANCE away from zero so that 2.9999999 counts as 3.
std::optional<std::int64_t> tolerantInteger(double value);

double roundHalfAway(double value, int places);

/// As "%.17g".
std::string doubleToText(double value);
/// The text's number, rounded half away from zero, as "%.3f".
std::string withThreeDecimals(const std::string& text);
/// The same of the number's own text ("%.17g"), without writing and reading that text.
std::string withThreeDecimals(double value);

} // namespace broker
