/*
 * Formats and throws the error of `At`, keeping fmt out of the header.
 */
#include "engine/core/checked.h"

#include <stdexcept>

#include <fmt/core.h>

namespace marvek {

void ThrowBadIndex(int index, int count) {
    throw std::out_of_range(fmt::format("index {} in a list of {}", index, count));
}

}  // namespace marvek
