#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// Digests and secret bytes. All byte strings are raw unless a name says otherwise.
namespace marvek::Crypto {

/// 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);
std::string Sha256(std::string_view bytes);

/// From the system's random source, for keys, salts and passwords.
std::string SecretBytes(std::size_t count);

}  // namespace marvek::Crypto
