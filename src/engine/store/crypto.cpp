/*
 * Seals a byte string with AES-256-GCM and opens it again. A sealed string is the 12-byte nonce,
 * the 16-byte tag, then the ciphertext, so it is 28 bytes longer than the plain one. Both
 * directions share `RunCipher` and differ in the tag: sealing reads it after `Finish`, opening
 * supplies it before.
 */
#include "engine/store/crypto.h"

#include <memory>
#include <stdexcept>

#include <openssl/evp.h>

namespace marvek::Crypto {
namespace {

constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;

using Cipher = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

void Check(bool succeeded) {
    if (!succeeded) throw std::runtime_error("the cryptography library failed");
}

/// Runs `text` through the cipher in place; the tag is left to the caller.
Cipher RunCipher(bool encrypt, std::string_view key, std::string_view nonce, std::string& text) {
    Cipher cipher(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int written = 0;
    // OpenSSL takes 32 bytes from the key pointer whatever the view's length, so a key of another
    // size has to stop here.
    Check(cipher && key.size() == kKeySize);
    Check(EVP_CipherInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, In(key), In(nonce), encrypt) == 1);
    Check(EVP_CipherUpdate(cipher.get(), Out(text), &written, In(text), static_cast<int>(text.size())) == 1);
    return cipher;
}

bool Finish(const Cipher& cipher) {
    unsigned char unused[kTagSize];
    int written = 0;
    return EVP_CipherFinal_ex(cipher.get(), unused, &written) == 1;
}

}  // namespace

std::string Encrypt(std::string_view key, std::string_view plain) {
    // GCM loses its protection when a nonce repeats under one key, so each call draws a new one.
    const std::string nonce = SecretBytes(kNonceSize);
    std::string text(plain), tag(kTagSize, '\0');
    const Cipher cipher = RunCipher(true, key, nonce, text);
    Check(Finish(cipher) && EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, Out(tag)) == 1);
    return nonce + tag + text;
}

std::optional<std::string> Decrypt(std::string_view key, std::string_view sealed) {
    if (sealed.size() < kNonceSize + kTagSize) return {};
    std::string tag(sealed.substr(kNonceSize, kTagSize)), text(sealed.substr(kNonceSize + kTagSize));
    const Cipher cipher = RunCipher(false, key, sealed.substr(0, kNonceSize), text);
    // `text` already holds deciphered bytes here, but they are unproven until `Finish` has
    // compared this tag, and must not be returned before that.
    Check(EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, Out(tag)) == 1);
    if (!Finish(cipher)) return {};
    return text;
}

}  // namespace marvek::Crypto
