/*
 * Handles UTF-8 text, going through UTF-32 where positions, lengths or letter case count.
 * Trimming, splitting and replacing work on the bytes directly, which is enough because in
 * well-formed UTF-8 one character's bytes never match inside another's. Decoding mends malformed
 * input with U+FFFD, and encoding does the same for invalid code points, whereas `IsUtf8` reports
 * the malformed input instead.
 */
#include "engine/core/text.h"

#include <algorithm>

#include <fmt/core.h>
#include <utf8proc.h>

namespace marvek {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Text that is not well-formed comes back with U+FFFD in it, even where `map` changes nothing.
std::string MapCharacters(std::string_view text, char32_t (*map)(char32_t)) {
    std::u32string characters = DecodeUtf8(text);
    std::ranges::transform(characters, characters.begin(), map);
    return EncodeUtf8(characters);
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    characters.reserve(text.size());
    while (!text.empty()) {
        utf8proc_int32_t character = 0;
        const auto bytes =
            utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), std::ssize(text), &character);
        characters.push_back(bytes > 0 ? static_cast<char32_t>(character) : kReplacementCharacter);
        // After a bad byte, decoding moves on by just one, so the loop ends and the next good
        // character is still found: "a", 0xFF, "b" gives three characters.
        text.remove_prefix(bytes > 0 ? bytes : 1);
    }
    return characters;
}

std::string EncodeUtf8(std::u32string_view characters) {
    std::string text;
    text.reserve(characters.size());
    for (const char32_t character : characters) text += EncodeUtf8(character);
    return text;
}

std::string EncodeUtf8(char32_t character) {
    // Surrogates and values above U+10FFFF have no UTF-8 form. What is left needs at most the four
    // bytes below.
    if (!utf8proc_codepoint_valid(static_cast<utf8proc_int32_t>(character))) character = kReplacementCharacter;
    utf8proc_uint8_t bytes[4];
    return {bytes, bytes + utf8proc_encode_char(static_cast<utf8proc_int32_t>(character), bytes)};
}

bool IsUtf8(std::string_view text) {
    while (!text.empty()) {
        utf8proc_int32_t character = 0;
        const auto bytes =
            utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), std::ssize(text), &character);
        if (bytes <= 0) return false;
        text.remove_prefix(bytes);
    }
    return true;
}

int CharCount(std::string_view text) {
    return static_cast<int>(DecodeUtf8(text).size());
}

std::string Substring(std::string_view text, int start, int count) {
    const std::u32string characters = DecodeUtf8(text);
    const long long size = std::ssize(characters);
    const long long first = std::clamp<long long>(start, 0, size);
    // Added in 64 bits, since `start` plus `count` may overflow an int. A negative `start` uses up
    // part of the count: -2 and 4 on "hello" give "he". A negative count gives an empty text.
    const long long end = std::clamp(static_cast<long long>(start) + count, first, size);
    return EncodeUtf8(std::u32string_view(characters).substr(first, end - first));
}

std::optional<int> IndexOf(std::string_view text, std::string_view part, int from) {
    // Both texts are decoded so that the result counts characters: in "é=1" the "=" is at 1,
    // though its byte offset is 2. A `from` past the end finds nothing.
    const std::size_t position = DecodeUtf8(text).find(DecodeUtf8(part), std::max(from, 0));
    if (position == std::u32string::npos) return {};
    return static_cast<int>(position);
}

char32_t ToUpper(char32_t character) {
    return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(character)));
}

char32_t ToLower(char32_t character) {
    return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(character)));
}

std::string ToUpper(std::string_view text) {
    return MapCharacters(text, ToUpper);
}

std::string ToLower(std::string_view text) {
    return MapCharacters(text, ToLower);
}

// The result points into the caller's text and is valid as long as that is.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    text.remove_prefix(std::min(text.find_first_not_of(kSpace), text.size()));
    // For text of nothing but white space the search gives npos, and adding 1 wraps it to 0, an
    // empty view.
    return text.substr(0, text.find_last_not_of(kSpace) + 1);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    // `text` shrinks past each separator, and the rest after the last one is added below. "a,,b"
    // gives "a", "" and "b"; an empty text gives one empty piece.
    for (std::size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
        pieces.emplace_back(text.substr(0, end));
    }
    pieces.emplace_back(text);
    return pieces;
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator would be found at 0 and remove nothing, so this loop would not end.
    for (std::size_t end; (end = text.find(separator)) != std::string_view::npos;
         text.remove_prefix(end + separator.size())) {
        pieces.emplace_back(text.substr(0, end));
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    std::string text;
    // The first piece is told by its address, not its content, so an empty or repeated piece still
    // gets its separator.
    for (const std::string& piece : pieces) text.append(&piece == pieces.data() ? "" : separator).append(piece);
    return text;
}

std::string ReplaceAll(std::string_view text, std::string_view part, std::string_view replacement) {
    std::string result;
    // An empty `part` would match forever, so it leaves the text as it is. The search resumes
    // behind each match and does not look into the replacement, so replacing "a" by "aa" ends.
    for (std::size_t at; !part.empty() && (at = text.find(part)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(replacement);
        text.remove_prefix(at + part.size());
    }
    return result.append(text);
}

std::string EscapeControls(std::string_view text) {
    constexpr std::pair<char, std::string_view> kNamed[] = {{'\n', "\\n"}, {'\t', "\\t"}, {'\r', "\\r"}};
    constexpr unsigned char kDelete = 0x7f;
    constexpr unsigned char kLeadOfC1 = 0xc2, kFirstC1 = 0x80, kLastC1 = 0x9f;  // U+0080..U+009F in UTF-8
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because where char is signed the bytes from 0x80 up would be negative and
        // count as below a space.
        const auto byte = static_cast<unsigned char>(text[i]);
        // At the end of the text this is 0, so a final 0xC2 has no partner and is copied as it is.
        const auto next = static_cast<unsigned char>(i + 1 < text.size() ? text[i + 1] : 0);
        if (const auto named = std::ranges::find(kNamed, text[i], &std::pair<char, std::string_view>::first);
            named != std::end(kNamed)) {
            escaped += named->second;
        } else if (byte < ' ' || byte == kDelete) {
            escaped += fmt::format("\\x{:02x}", byte);
        } else if (byte == kLeadOfC1 && next >= kFirstC1 && next <= kLastC1) {
            escaped += fmt::format("\\u{:04x}", next);
            ++i;
        } else {
            escaped += text[i];
        }
    }
    return escaped;
}

}  // namespace marvek
