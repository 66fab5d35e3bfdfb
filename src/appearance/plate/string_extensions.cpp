/*
 * Cuts, replaces and counts pieces of UTF-8 text, clamping the ranges of cuts but throwing for a
 * bad index in ReplaceAt.
 */
#include "appearance/plate/string_extensions.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/text.h"

namespace marvek::ExtensionMethods::StringExtensions {

std::string Left(std::string_view s, int n) {
    return Substring(s, 0, std::max(n, 0));
}

std::string Right(std::string_view s, int n) {
    const int length = CharCount(s);
    const int count = std::clamp(n, 0, length);
    // For "ABCD" and 3 this starts at 4 - 3 = 1 and gives "BCD".
    return Substring(s, length - count, count);
}

std::string Mid(std::string_view s, int start) {
    return Substring(s, std::clamp(start, 0, CharCount(s)));
}

std::string Mid(std::string_view s, int start, int count) {
    const int length = CharCount(s);
    const int from = std::clamp(start, 0, length);
    // The limit is what remains after `from`: of 5 characters, start 3 and count 9 give 2.
    return Substring(s, from, std::clamp(count, 0, length - from));
}

std::string ReplaceAt(const std::string* input, int index, char32_t c) {
    if (!input) throw std::invalid_argument("input");
    std::u32string characters = DecodeUtf8(*input);
    if (index < 0 || index >= static_cast<int>(characters.size())) throw std::out_of_range("index");
    characters[index] = c;
    return EncodeUtf8(characters);
}

int WordCount(const std::string* s) {
    if (!s || Trim(*s).empty()) return 0;
    int words = 0;
    bool inWord = false;
    // Going byte by byte works because the separators are ASCII, which never occurs inside a
    // longer UTF-8 character. A word counts at its first byte, so "a., b" has 2.
    for (const char c : *s) {
        const bool separator = c == ' ' || c == '.' || c == '?' || c == ',';
        if (!separator && !inWord) ++words;
        inWord = !separator;
    }
    return words;
}

}  // namespace marvek::ExtensionMethods::StringExtensions
