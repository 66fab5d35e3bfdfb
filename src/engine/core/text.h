#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// UTF-8 text. Lengths, positions and letter case go by characters; a byte that is not UTF-8 reads as U+FFFD.
namespace marvek {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view characters);
std::string EncodeUtf8(char32_t character);

/// Whether every byte belongs to a well-formed character: no stray or missing continuation bytes, no overlong forms,
/// no surrogates. For text from a peer, which must be refused rather than mended.
bool IsUtf8(std::string_view text);

int CharCount(std::string_view text);

/// Up to `count` characters from character `start` on; what lies outside the text is left out.
std::string Substring(std::string_view text, int start, int count = 1 << 30);

/// The position of the first `part` at or after character `from`.
std::optional<int> IndexOf(std::string_view text, std::string_view part, int from = 0);

/// These map one character to one character, so positions stay as they are.
char32_t ToUpper(char32_t character);
char32_t ToLower(char32_t character);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

/// Without the white space at both ends.
std::string_view Trim(std::string_view text);

/// Keeps empty pieces, so there is always one more piece than separators.
std::vector<std::string> Split(std::string_view text, char separator);
/// The same with a separator of several characters, which must not be empty.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::string Join(std::span<const std::string> pieces, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view part, std::string_view replacement);

/// With control characters written out (\n, \t, \r, \x00, \u0085), so that a text from a store or a peer keeps
/// to its one line of a log and sends nothing to the terminal.
std::string EscapeControls(std::string_view text);

}  // namespace marvek
