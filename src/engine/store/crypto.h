#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/digest.h"

/// Ciphers. All byte strings are raw unless a name says otherwise.
namespace marvek::Crypto {

inline constexpr std::size_t kKeySize = 32;

/// AES-256-GCM with a fresh nonce.
std::string Encrypt(std::string_view key, std::string_view plain);

/// Empty unless `sealed` is exactly what `Encrypt` gave for this key.
std::optional<std::string> Decrypt(std::string_view key, std::string_view sealed);

}  // namespace marvek::Crypto
