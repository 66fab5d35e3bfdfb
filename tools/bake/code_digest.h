#pragma once

#include <filesystem>
#include <string>

namespace marvek {

/// A fingerprint of all the code that a source file can reach, so that work on one generator does not bake the others
/// again. It follows includes file by file, and from each header to the sources beside it that include it: `file` is
/// named as in an include, and found under `root`/tools or `root`/src.
std::string CodeDigest(const std::filesystem::path& root, const std::string& file);

}  // namespace marvek
