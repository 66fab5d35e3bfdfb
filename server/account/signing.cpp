/*
 * Joins prefix, key and signing key without separators, so their order and exact bytes decide the
 * resulting hash.
 */
#include "signing.h"

#include "engine/core/digest.h"

namespace marvek::account {

std::string Signature(const ServiceSettings& settings, std::string_view key) {
    return Crypto::Md5Hex(settings.signingPrefix + std::string(key) + settings.signingKey);
}

std::string MaxIdSignature(const ServiceSettings& settings) {
    return Crypto::Md5Hex(settings.maxIdText);
}

}  // namespace marvek::account
