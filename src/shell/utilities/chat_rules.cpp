/*
 * Checks, cleans and shortens text that players write. Work on single characters goes through
 * decoded UTF-8, because a Cyrillic letter takes more than one byte; searches for ASCII signs can
 * stay on bytes, since such a byte never occurs inside a longer character. The functions keep no
 * state and return new text. `filterWords` drives the chat check, the starring and the room names.
 */
#include "shell/utilities/chat_rules.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/core/numbers.h"
#include "engine/core/text.h"

namespace marvek {
namespace {

constexpr int kLongestRun = 2;

std::set<char32_t> DistinctCharacters(std::string_view text) {
    const std::u32string characters = DecodeUtf8(text);
    return {characters.begin(), characters.end()};
}

}  // namespace

bool U5::IsValidChatMessage(std::string_view message) {
    const std::string upper = ToUpper(message);
    return std::ranges::none_of(filterWords, [&upper](std::string_view word) { return Contains(upper, word); });
}

std::string U5::GetValidMessageFrom(std::string_view source) {
    std::string text = RemoveRepeatedChars(source, kLongestRun);
    for (const std::string_view word : filterWords) {
        // The position found in the upper-cased copy is used on the text itself, so `ToUpper` must
        // keep the number of characters. The copy is made afresh for each word because the text
        // changes.
        if (const auto at = IndexOf(ToUpper(text), word)) {
            text = Substring(text, 0, *at) + "*" + Substring(text, *at + CharCount(word));
        }
    }
    // Neighbouring words leave a row of stars: "h1h2h3" becomes "***", and this second cut makes
    // it "**".
    return RemoveRepeatedChars(text, kLongestRun);
}

std::string U5::RemoveRepeatedChars(std::string_view text, int maxRepeat) {
    const std::u32string characters = DecodeUtf8(text);
    std::u32string kept = characters.substr(0, 1);
    int repeats = 0;
    for (std::size_t i = 1; i < characters.size(); ++i) {
        // Counts the equal characters directly before this one. For "aaab" it runs 1, 2, 0 after
        // the first letter, so with a limit of 2 the third "a" is dropped.
        repeats = characters[i] == characters[i - 1] ? repeats + 1 : 0;
        if (repeats < maxRepeat) kept += characters[i];
    }
    return EncodeUtf8(kept);
}

std::string U5::MakeRoomnameValid(std::string_view roomname) {
    std::string name(roomname);
    // A removal can close up a word that comes later in the list: "SIH1ZE" loses "H1", then
    // "SIZE".
    for (const std::string_view word : filterWords) name = ReplaceAll(name, word, "");
    return name;
}

int U5C::CountUniqueCharacters(std::string_view a, std::string_view b) {
    std::u32string unique;
    std::ranges::set_symmetric_difference(DistinctCharacters(a), DistinctCharacters(b), std::back_inserter(unique));
    return static_cast<int>(unique.size());
}

bool U5C::isStupidMessage(std::string_view text) {
    const int length = CharCount(text);
    // Spaces count as characters too: "ha ha ha ha ha ha ha ha" has length 23 with three distinct
    // ones, so it is caught.
    return (length > 24 && !Contains(text, " ")) || (length > 20 && DistinctCharacters(text).size() <= 3);
}

std::string U5C::StripTagsRegex(std::string_view text) {
    std::string stripped;
    while (true) {
        const std::size_t open = text.find('<');
        const std::size_t close = text.find('>', open);
        // Covers a missing "<" as well, because a search that starts at `npos` finds nothing. An
        // unclosed tag stays in the text.
        if (close == std::string_view::npos) return stripped.append(text);
        stripped.append(text.substr(0, open));
        text.remove_prefix(close + 1);
    }
}

std::string U5C::LimitWidth(std::string_view text, int limit) {
    constexpr int kAlwaysFits = 15;
    const std::string stripped = StripTagsRegex(text);
    const int length = CharCount(stripped);
    // Length is measured without tags, but a text that fits is returned with them. Up to 15
    // characters fit whatever the limit.
    return length <= kAlwaysFits || length < limit ? std::string(text) : Substring(stripped, 0, limit) + "..";
}

std::string U5C::HtmlTagFontSizeLimit(std::string_view text) {
    constexpr int kLargestSize = 16;
    const auto start = IndexOf(ToUpper(text), "SIZE=");
    const auto end = start ? IndexOf(text, ">", *start) : std::nullopt;
    if (!end) return std::string(text);
    // "<size=40>Hi" yields the digits 40 and becomes "<size=16>Hi"; a tag without a readable
    // number gets 16 too.
    const int size = ParseInt(GetDigitalPartOf(Substring(text, *start, *end - *start))).value_or(kLargestSize);
    return Substring(text, 0, *start) + "size=" + std::to_string(std::min(size, kLargestSize)) + Substring(text, *end);
}

std::string U5C::GetDigitalPartOf(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](const char& c) { return !isDigitalChar({&c, 1}); });
    return digits;
}

bool U5C::isDigitalChar(std::string_view text) {
    return text.size() == 1 && text[0] >= '0' && text[0] <= '9';
}

std::string U5C::RemoveSizeTag(std::string_view text) {
    constexpr std::u32string_view kWord = U"SIZE";
    const auto upper = [](char32_t c) { return ToUpper(c); };
    // Looking back after each character also catches the word that a removal closes up, in a single pass.
    std::u32string kept;
    for (const char32_t c : DecodeUtf8(text)) {
        kept += c;
        if (kept.size() < kWord.size()) continue;
        const std::size_t tail = kept.size() - kWord.size();
        if (std::ranges::equal(kept.substr(tail), kWord, {}, upper)) kept.resize(tail);
    }
    return EncodeUtf8(kept);
}

char32_t QorUtils::FilterChar(char32_t c) {
    constexpr std::u32string_view kSymbols = U" /[]☺☻♠♣♥♦█";
    const auto in = [c](char32_t first, char32_t last) { return c >= first && c <= last; };
    const bool letter = in(U'А', U'я') || in('A', 'Z') || in('a', 'z');
    return letter || in('0', '9') || kSymbols.find(c) != std::u32string_view::npos ? c : 0;
}

char32_t QorUtils::OnValidate(std::string_view /*text*/, int /*charIndex*/, char32_t addedChar) {
    return FilterChar(addedChar);
}

std::string QorUtils::FilterString(std::string_view text) {
    std::u32string characters = DecodeUtf8(text);
    // A refused character turns into 0 instead of dropping out, so the others keep their places.
    std::ranges::transform(characters, characters.begin(), FilterChar);
    return EncodeUtf8(characters);
}

int QorUtils::CountLines(std::optional<std::string_view> str) {
    if (!str) throw std::invalid_argument("str");
    // A closing line break counts as starting another line: "a\n" gives 2.
    return str->empty() ? 0 : static_cast<int>(std::ranges::count(*str, '\n')) + 1;
}

}  // namespace marvek
