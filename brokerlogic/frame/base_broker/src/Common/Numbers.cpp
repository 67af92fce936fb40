#include "Common/Numbers.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "Common/Text.h"

namespace broker {
namespace {

std::string_view numberStart(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
    return withoutPlus(text);
}

/// Of a number that from_chars found out of range, which it does not say whether too large or too small: its first
/// significant digit stands hundreds of places behind the point or before it.
bool isTooSmall(std::string_view number) {
    const std::size_t exponentAt = std::min(number.find_first_of("eE"), number.size());
    const std::string_view digits = number.substr(0, exponentAt);
    const std::size_t point = std::min(digits.find('.'), digits.size());
    const std::size_t first = digits.find_first_not_of("-0.");
    const long long placesBeforePoint = static_cast<long long>(point) - static_cast<long long>(first);
    const long long power = placesBeforePoint > 0 ? placesBeforePoint - 1 : placesBeforePoint;
    return power + leadingInt(number.substr(std::min(exponentAt + 1, number.size()))) < 0;
}

constexpr int THREE_PLACES = 3;
constexpr std::int64_t THOUSAND = 1000;
/// Of a number below this, the text with three decimals reads back as a number that rounds to that very text.
constexpr std::size_t MOST_WHOLE_DIGITS = 12;

bool isDigit(char character) {
    return character >= '0' && character <= '9';
}

/// The thousandths of a text that "%.3f" writes for a number below 10^MOST_WHOLE_DIGITS: an optional minus, the whole
/// part without a leading zero, a point and three digits. Nothing for any other text, nor for "-0.000", which is
/// written "0.000".
std::optional<std::int64_t> thousandthsOf(std::string_view text) {
    if (text == "-0.000")
        return std::nullopt;
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view number = negative ? text.substr(1) : text;
    const std::size_t point = number.find('.');
    const bool shaped = point != std::string_view::npos && point > 0 && point <= MOST_WHOLE_DIGITS &&
                        number.size() == point + 1 + THREE_PLACES && (number[0] != '0' || point == 1);
    if (!shaped)
        return std::nullopt;
    std::int64_t thousandths = 0;
    for (std::size_t place = 0; place < number.size(); ++place) {
        if (place == point)
            continue;
        if (!isDigit(number[place]))
            return std::nullopt;
        thousandths = thousandths * 10 + (number[place] - '0');
    }
    return negative ? -thousandths : thousandths;
}

std::string print(double value, std::chars_format format, int precision) {
    char digits[std::numeric_limits<double>::max_exponent10 + 32];
    return {digits, std::to_chars(std::begin(digits), std::end(digits), value, format, precision).ptr};
}

double wholeHalfAway(double value) {
    return value > 0 ? std::floor(value + 0.5) : std::ceil(value - 0.5);
}

/// "-" when negative, the whole part, a point and three digits.
std::string writeThousandths(std::int64_t thousandths) {
    const std::uint64_t magnitude =
        thousandths < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(thousandths) : thousandths;
    const auto fraction = static_cast<unsigned>(magnitude % THOUSAND);
    std::string text = thousandths < 0 ? "-" : "";
    text += std::to_string(magnitude / THOUSAND);
    text += '.';
    for (const unsigned place : {100u, 10u, 1u})
        text += static_cast<char>('0' + fraction / place % 10);
    return text;
}

/// As "%.3f" of the number rounded half away from zero. Below 10^MOST_WHOLE_DIGITS its thousandths are a whole number
/// that a double holds exactly, and that "%.3f" would write as it is.
std::string roundedToThreeDecimals(double value) {
    constexpr double BOUND = 1e12;
    static_assert(MOST_WHOLE_DIGITS == 12);
    if (!(std::abs(value) < BOUND))
        return print(roundHalfAway(value, THREE_PLACES), std::chars_format::fixed, THREE_PLACES);
    return writeThousandths(static_cast<std::int64_t>(wholeHalfAway(value * THOUSAND)));
}

} // namespace

double leadingDouble(const std::string& text) {
    // Both are the double nearest to the number.
    if (const auto thousandths = thousandthsOf(text))
        return static_cast<double>(*thousandths) / THOUSAND;
    const std::string_view start = numberStart(text);
    double value = 0;
    const auto [end, error] = std::from_chars(start.data(), start.data() + start.size(), value);
    if (error != std::errc::result_out_of_range)
        return value;
    const std::string_view number(start.data(), static_cast<std::size_t>(end - start.data()));
    if (isTooSmall(number))
        throw std::range_error(formatText("number [%s] is too small to be told from zero", text));
    return number.front() == '-' ? -HUGE_VAL : HUGE_VAL;
}

int leadingInt(std::string_view text) {
    text = numberStart(text);
    int value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc::result_out_of_range)
        return text.front() == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    return value;
}

bool fitsInt64(double value) {
    return value >= -0x1p63 && value < 0x1p63;
}

std::optional<std::int64_t> tolerantInteger(double value) {
    const double moved = value + std::copysign(TOLERANCE, value);
    return fitsInt64(moved) ? std::optional(static_cast<std::int64_t>(moved)) : std::nullopt;
}

double roundHalfAway(double value, int places) {
    constexpr double FEW_PLACES[] = {1, 10, 100, 1000};
    const bool few = places >= 0 && places < static_cast<int>(std::size(FEW_PLACES));
    const double scale = few ? FEW_PLACES[places] : std::pow(10.0, places);
    const double rounded = wholeHalfAway(value * scale);
    // ceil gives -0.0 for 0, which would be written "-0.000".
    return rounded == 0 ? 0.0 : rounded / scale;
}

std::string doubleToText(double value) {
    return print(value, std::chars_format::general, 17);
}

std::string withThreeDecimals(const std::string& text) {
    if (thousandthsOf(text))
        return text;
    // A whole number past a double's 53 bits would come back as another one.
    if (const auto whole = parseNumber<std::int64_t>(text))
        return std::to_string(*whole) + ".000";
    return roundedToThreeDecimals(leadingDouble(text));
}

std::string withThreeDecimals(double value) {
    // A number that is not normal may not read back from its text as itself.
    if (value != 0 && !std::isnormal(value))
        return withThreeDecimals(doubleToText(value));
    return roundedToThreeDecimals(value);
}

} // namespace broker
