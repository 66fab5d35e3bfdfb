#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

/// Rules for text that players write. Any bytes are safe here.
namespace marvek {

namespace U5 {

/// Abuse, and the words of mark-up. Compared with upper-cased text.
extern const std::array<std::string_view, 68> filterWords;

bool IsValidChatMessage(std::string_view message);

/// An incoming line with the first occurrence of each filter word starred, and runs cut to two.
std::string GetValidMessageFrom(std::string_view source);

std::string RemoveRepeatedChars(std::string_view text, int maxRepeat);

/// Removes the filter words where they are written in capitals.
std::string MakeRoomnameValid(std::string_view roomname);

}  // namespace U5

namespace U5C {

/// How many distinct characters occur in only one of the two.
int CountUniqueCharacters(std::string_view a, std::string_view b);

bool isStupidMessage(std::string_view text);

/// Removes every "<...>".
std::string StripTagsRegex(std::string_view text);

/// Cuts a long name to `limit` characters and "..", dropping its tags.
std::string LimitWidth(std::string_view text, int limit);

/// Caps the first size tag at 16.
std::string HtmlTagFontSizeLimit(std::string_view text);

std::string GetDigitalPartOf(std::string_view text);
bool isDigitalChar(std::string_view text);

/// Removes "size" in any letter case, until none is left.
std::string RemoveSizeTag(std::string_view text);

}  // namespace U5C

namespace QorUtils {

/// The character if a name may hold it, else 0.
char32_t FilterChar(char32_t c);

/// `FilterChar` as the validator of an input field.
char32_t OnValidate(std::string_view text, int charIndex, char32_t addedChar);

std::string FilterString(std::string_view text);

/// Throws for an absent text.
int CountLines(std::optional<std::string_view> str);

}  // namespace QorUtils
}  // namespace marvek
