/*
 * Keeps one keyed digest per account id, so that repeating a verified passhash costs a SHA-256 and
 * not a full VerifyPasshash.
 */
#include "verified_passhashes.h"

#include "engine/core/digest.h"
#include "passwords.h"

namespace marvek::account {
namespace {

constexpr std::size_t kKeyBytes = 32;

}  // namespace

VerifiedPasshashes::VerifiedPasshashes() : key_(Crypto::SecretBytes(kKeyBytes)) {}

std::string VerifiedPasshashes::Digest(const Account& account, std::string_view passhash) const {
    return Crypto::Sha256(key_ + account.hash + '\n' + std::string(passhash));
}

bool VerifiedPasshashes::Verify(const Account& account, std::string_view passhash) {
    const std::string digest = Digest(account, passhash);
    if (const auto known = digests_.find(account.id); known != digests_.end() && known->second == digest) return true;
    // A failure is not stored, so a wrong passhash runs the full check again.
    if (!VerifyPasshash(account.hash, passhash)) return false;
    // Forgetting an entry costs its account one more full check.
    if (digests_.size() >= kMaxEntries) digests_.clear();
    digests_[account.id] = digest;
    return true;
}

}  // namespace marvek::account
