#pragma once

#include <string>
#include <string_view>

namespace marvek::account {

/// What the service keeps in place of the "passhash" that a client sends: a salted Argon2id hash, its parameters and
/// salt written into it, so that stronger parameters later still verify the accounts made before.
std::string HashPasshash(std::string_view passhash);

/// False as well for a stored hash that is not one of ours.
bool VerifyPasshash(std::string_view stored, std::string_view passhash);

/// A new account's password: `length` characters drawn from the system's random source out of the letters and the
/// digits, the alphabet that the game's own passwords use.
std::string NewPassword(int length);

}  // namespace marvek::account
