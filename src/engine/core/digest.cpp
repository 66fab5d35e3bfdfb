/*
 * Wraps OpenSSL's digests and random source; `Check` turns each failure into an exception, so no
 * half-made result is returned.
 */
#include "engine/core/digest.h"

#include <stdexcept>

#include <fmt/core.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace marvek::Crypto {
namespace {

unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

void Check(bool succeeded) {
    if (!succeeded) throw std::runtime_error("the cryptography library failed");
}

std::string DigestOf(std::string_view bytes, const EVP_MD* kind) {
    std::string digest(EVP_MD_get_size(kind), '\0');
    // The string already has the size of this kind of digest, so the written length is not asked
    // for.
    Check(EVP_Digest(bytes.data(), bytes.size(), Out(digest), nullptr, kind, nullptr) == 1);
    return digest;
}

}  // namespace

std::string Md5Hex(std::string_view bytes) {
    std::string hex;
    // Read as unsigned, since a negative char would be printed with a minus sign.
    for (const unsigned char byte : DigestOf(bytes, EVP_md5())) hex += fmt::format("{:02x}", byte);
    return hex;
}

std::string Sha256(std::string_view bytes) {
    return DigestOf(bytes, EVP_sha256());
}

std::string SecretBytes(std::size_t count) {
    std::string bytes(count, '\0');
    // Anything but 1 is a failure, after which the buffer must not pass for random bytes.
    Check(RAND_bytes(Out(bytes), static_cast<int>(count)) == 1);
    return bytes;
}

}  // namespace marvek::Crypto
