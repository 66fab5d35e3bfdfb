/*
 * Parses and prints numbers with std::from_chars and std::to_chars, which ignore the locale. The
 * parsers share one template that yields nothing unless the text is a number from end to end.
 * Patterned output rounds the decimal digits that `FormatFloat` writes rather than the binary
 * value, so the result agrees with the text a reader would round by hand.
 */
#include "engine/core/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/text.h"

namespace marvek {
namespace {

template <class Number>
std::optional<Number> Parse(std::string_view text) {
    text = Trim(text);
    // std::from_chars refuses a leading plus, so it is dropped first. "+-5" keeps its plus and
    // therefore fails.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return {};
    return value;
}

struct Pattern {
    std::size_t wholeDigits, decimals;
};

Pattern ReadPattern(std::string_view pattern) {
    // A bare "F", or one followed by something that is no count, means two decimals.
    if (pattern.starts_with('F')) return {1, Parse<std::size_t>(pattern.substr(1)).value_or(2)};
    const std::size_t point = pattern.find('.');
    if (point == std::string_view::npos) return {pattern.size(), 0};
    return {point, pattern.size() - point - 1};
}

/// The digits of `magnitude` x 10^decimals, rounded half up in decimal, without leading zeros.
std::string ScaledDigits(float magnitude, std::size_t decimals) {
    // The extra 0 in front gives a carry somewhere to land. 9.99 to one decimal: "09.99" becomes
    // "0999", its last 9 is cut off and carries, and "099" turns into "100", which is printed as
    // 10.0.
    std::string digits = "0" + FormatFloat(magnitude);
    const std::size_t point = std::min(digits.find('.'), digits.size());
    digits.erase(point, 1).resize(point + decimals + 1, '0');
    bool carry = digits.back() >= '5';
    digits.pop_back();
    for (auto digit = digits.rbegin(); carry; ++digit) {
        carry = *digit == '9';
        *digit = carry ? '0' : static_cast<char>(*digit + 1);
    }
    // A number that rounds to zero leaves an empty string, by which `FormatNumber` knows to drop
    // the minus: -0.001 by "F2" is "0.00".
    return digits.erase(0, digits.find_first_not_of('0'));
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) {
    return Parse<int>(text);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return Parse<std::int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    const auto value = Parse<float>(text);
    return value && std::isfinite(*value) ? value : std::nullopt;
}

std::string FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char text[64];
    // Negative zero is swapped for plain zero, so that "-0" is not printed.
    return {text, std::to_chars(text, std::end(text), value == 0 ? 0.0f : value, std::chars_format::fixed).ptr};
}

std::string FormatNumber(float value, std::string_view pattern) {
    if (!std::isfinite(value)) return FormatFloat(value);
    const auto [wholeDigits, decimals] = ReadPattern(pattern);
    std::string text = ScaledDigits(std::abs(value), decimals);
    const bool negative = value < 0 && !text.empty();
    if (text.size() < wholeDigits + decimals) text.insert(0, wholeDigits + decimals - text.size(), '0');
    if (decimals > 0) text.insert(text.size() - decimals, 1, '.');
    return negative ? "-" + text : text;
}

std::string FormatBool(bool value) {
    return value ? "True" : "False";
}

}  // namespace marvek
