#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The forms of the account service's replies. A number field is a whole decimal integer that fits 32 bits, with
/// white space around it and a sign allowed; a reply is read in order and stops at its first field that does not read.
namespace marvek::ServiceReplies {

/// The whole reply as one number.
std::optional<int> Integer(std::string_view reply);

/// Split on ",", empty items kept.
std::vector<std::string> CommaList(std::string_view reply);

/// Trimmed, then split on ",": the ids of a paged list. An empty reply is an empty page.
std::vector<std::string> IdList(std::string_view reply);

/// Split on "|,|", empty items kept.
std::vector<std::string> TripleList(std::string_view reply);

/// Split on "&&&" with the empty records dropped, each split on "|||".
std::vector<std::vector<std::string>> Records(std::string_view reply);

/// The settings, as far as they read. Only a reply that reads whole has `showTgLink`.
struct Settings {
    std::optional<int> activeVersion;
    std::optional<int> aRate;
    std::optional<int> showUpdPromo;
    std::optional<std::string> updString;
    std::optional<int> testerBonus;
    std::optional<int> updFromVersion;
    std::optional<int> showTgLink;
};
Settings ReadSettings(std::string_view reply);

/// The account values of the get-user reply: id, has_image, status, banned, respect, oss. Anything but six items
/// gives six zeros; an item that does not read gives 0 alone.
std::array<int, 6> ReadAccount(std::string_view reply);

/// An account that the service made: name, password and id, as far as they read.
struct NewAccount {
    std::optional<std::string> name;
    std::optional<std::string> password;
    std::optional<int> id;
};
NewAccount ReadNewAccount(std::string_view reply);

}  // namespace marvek::ServiceReplies
