#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "store.h"

namespace marvek::account {

/// The passhashes that verified lately, so that each of a player's requests does not cost a run of Argon2id. Held in
/// memory alone, as keyed digests of the stored hash and the passhash: a new password, here or in another process on
/// the same database, changes the stored hash and so misses.
class VerifiedPasshashes {
public:
    VerifiedPasshashes();

    /// True when `passhash` verified against `account`'s stored hash before, or does now.
    bool Verify(const Account& account, std::string_view passhash);

private:
    std::string Digest(const Account& account, std::string_view passhash) const;

    /// Enough for every player of a busy service; beyond it the memory starts again.
    static constexpr std::size_t kMaxEntries = 200'000;

    std::string key_;
    std::unordered_map<Id, std::string> digests_;
};

}  // namespace marvek::account
