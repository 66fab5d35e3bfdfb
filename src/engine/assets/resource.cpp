/*
 * Turns a loader's complaint into a DataError that starts with the file's display name.
 */
#include "engine/assets/resource.h"

#include <fmt/core.h>

namespace marvek {

void ResourceFile::Fail(std::string_view problem) const {
    throw DataError(fmt::format("{}: {}", name, problem));
}

}  // namespace marvek
