#pragma once

#include <string>
#include <string_view>

/// Pieces of a text counted in characters, not bytes, as the plate's texts need them.
namespace marvek::ExtensionMethods::StringExtensions {

/// The first min(length, n) characters.
std::string Left(std::string_view s, int n);

/// The last min(length, n) characters.
std::string Right(std::string_view s, int n);

/// From min(start, length) to the end.
std::string Mid(std::string_view s, int start);

/// From min(start, length), min(count, max(length - start, 0)) characters.
std::string Mid(std::string_view s, int start, int count);

/// A copy with the character at `index` replaced; throws `std::invalid_argument` naming "input" without a text and
/// `std::out_of_range` for an index outside it.
std::string ReplaceAt(const std::string* input, int index, char32_t c);

/// Pieces that are not empty between ' ', '.', '?' and ','; 0 without a text.
int WordCount(const std::string* s);

}  // namespace marvek::ExtensionMethods::StringExtensions
