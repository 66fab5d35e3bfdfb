/*
 * Checks the form of single request fields, looking at the text alone. The overloads that take a
 * pointer return false for null, so the result of a field lookup can go straight in and a missing
 * field counts as a malformed one.
 */
#include "fields.h"

#include <algorithm>
#include <cctype>

#include "engine/core/text.h"

namespace marvek::account {
namespace {

bool HasControls(std::string_view text) {
    // The byte is taken as unsigned because a signed char would make the bytes of "é" negative,
    // and so less than 0x20.
    return std::ranges::any_of(text, [](unsigned char byte) { return byte < 0x20 || byte == 0x7F; });
}

bool LowerHexDigit(char digit) {
    return (digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f');
}

}  // namespace

bool ValidUserName(std::string_view name) {
    // The length counts bytes, not letters. "a&&b" passes, "a&&&b" does not.
    return !name.empty() && name.size() <= kMaxNameBytes && !HasControls(name) &&
           name.find_first_of(",|") == std::string_view::npos && !Contains(name, "&&&");
}

bool ValidUserName(const std::string* name) {
    return name && ValidUserName(std::string_view(*name));
}

bool ValidRoomText(const std::string* text, bool mayBeEmpty) {
    return text && (mayBeEmpty || !text->empty()) && text->size() <= kMaxNameBytes && !HasControls(*text) &&
           text->find_first_of("|&") == std::string::npos;
}

bool ValidPasshash(const std::string* passhash) {
    return passhash && passhash->size() == kPasshashLength && std::ranges::all_of(*passhash, LowerHexDigit);
}

bool FileWord(std::string_view word, std::size_t maxBytes) {
    // The cast is needed because std::isalnum is undefined for negative values.
    return !word.empty() && word.size() <= maxBytes && std::ranges::all_of(word, [](char letter) {
        return std::isalnum(static_cast<unsigned char>(letter)) || letter == '_' || letter == '-';
    });
}

bool ValidCarName(const std::string* car) {
    return car && FileWord(*car, kMaxNameBytes);
}

}  // namespace marvek::account
