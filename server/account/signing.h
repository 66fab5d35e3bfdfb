#pragma once

#include <string>
#include <string_view>

#include "settings.h"

namespace marvek::account {

/// The "hash" that signs a request over `key`: the MD5 of the prefix, the key text and the signing key.
std::string Signature(const ServiceSettings& settings, std::string_view key);

/// The "hash" of the highest-id request, which signs its fixed text alone.
std::string MaxIdSignature(const ServiceSettings& settings);

}  // namespace marvek::account
