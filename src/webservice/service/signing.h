#pragma once

#include <string>
#include <string_view>

/// How requests to the account service are signed. The pieces are settings of the service's section of the
/// configuration, shared with the service; none of them, nor a password, may reach the log.
namespace marvek::ServiceSigning {

/// The MD5 of the prefix, then `keyText`, then the signing key.
std::string Sign(std::string_view keyText);

/// The one request signed otherwise: over its own fixed text alone.
std::string SignMaxId();

/// What stands for a password on the wire.
std::string PassHash(std::string_view password);

/// The same rule over given pieces.
std::string Sign(std::string_view prefix, std::string_view keyText, std::string_view key);

}  // namespace marvek::ServiceSigning
