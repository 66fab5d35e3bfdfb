#include "passwords.h"

#include <stdexcept>

#include <argon2.h>

#include "engine/core/digest.h"

namespace marvek::account {
namespace {

// Memory and passes as the common advice for Argon2id gives them; about 20 ms of one core an account.
constexpr std::uint32_t kPasses = 2;
constexpr std::uint32_t kMemoryKiB = 19 << 10;
constexpr std::uint32_t kLanes = 1;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;

constexpr std::string_view kPasswordAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";

}  // namespace

std::string HashPasshash(std::string_view passhash) {
    const std::string salt = Crypto::SecretBytes(kSaltBytes);
    std::string encoded(argon2_encodedlen(kPasses, kMemoryKiB, kLanes, kSaltBytes, kHashBytes, Argon2_id), '\0');
    const int result = argon2id_hash_encoded(kPasses, kMemoryKiB, kLanes, passhash.data(), passhash.size(), salt.data(),
                                             salt.size(), kHashBytes, encoded.data(), encoded.size());
    if (result != ARGON2_OK) throw std::runtime_error(argon2_error_message(result));
    encoded.resize(encoded.find('\0'));
    return encoded;
}

bool VerifyPasshash(std::string_view stored, std::string_view passhash) {
    const std::string encoded(stored);  // the library wants it ended by a zero
    return argon2id_verify(encoded.c_str(), passhash.data(), passhash.size()) == ARGON2_OK;
}

std::string NewPassword(int length) {
    std::string password;
    // 62 goes into 248 four times, so the bytes below it fall evenly on the alphabet.
    constexpr unsigned kEvenLimit = 256 - 256 % kPasswordAlphabet.size();
    while (std::ssize(password) < length) {
        for (const unsigned char byte : Crypto::SecretBytes(length)) {
            if (byte < kEvenLimit && std::ssize(password) < length)
                password += kPasswordAlphabet[byte % kPasswordAlphabet.size()];
        }
    }
    return password;
}

}  // namespace marvek::account
