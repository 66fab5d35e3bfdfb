#pragma once

#include <functional>
#include <string>

namespace marvek {

/// Makes an account on the game's service and keeps it where the account pages keep it. `settle` runs frames until
/// the requests have been answered. The account's id, 0 when the service did not make it.
int MakeStoredAccount(const std::string& name, const std::string& password, const std::function<void()>& settle);

}  // namespace marvek
