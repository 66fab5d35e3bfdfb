#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Digests and ciphers. All byte strings are raw unless a name says otherwise.
namespace marvek::Crypto {

inline constexpr std::size_t kKeySize = 32;

/// 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);
std::string Sha256(std::string_view bytes);

std::string SecretBytes(std::size_t count);

/// AES-256-GCM with a fresh nonce.
std::string Encrypt(std::string_view key, std::string_view plain);

/// Empty unless `sealed` is exactly what `Encrypt` gave for this key.
std::optional<std::string> Decrypt(std::string_view key, std::string_view sealed);

}  // namespace marvek::Crypto
