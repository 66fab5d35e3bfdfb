#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Numbers as text, the same in every locale.
namespace marvek {

/// The whole text must be the number, give or take white space around it and a sign, and the number must fit.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);

/// Likewise, with "." as the decimal point. Only finite numbers are accepted.
std::optional<float> ParseFloat(std::string_view text);

/// The shortest text that reads back as the same float: "4.52", "10".
std::string FormatFloat(float value);

/// Rounds the number as `FormatFloat` writes it, halves away from zero. The pattern is "F" and a number of decimals,
/// or a zero for each digit that must show: 0.5 is "0.50" by "F2", ".50" by ".00", "1" by "0." and "00.50" by "00.00".
std::string FormatNumber(float value, std::string_view pattern);

/// "True" or "False".
std::string FormatBool(bool value);

}  // namespace marvek
