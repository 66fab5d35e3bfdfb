#pragma once

#include <string_view>

namespace marvek {

/// The nearest value that the console may store for an option, whose name is in lower case. One without limits of its
/// own is a switch.
int LimitOption(std::string_view option, int value);

}  // namespace marvek
