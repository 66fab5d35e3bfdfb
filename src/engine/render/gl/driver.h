#pragma once

#include <string>

namespace marvek {

/// What the graphics driver calls its renderer, such as "llvmpipe (LLVM 15.0.6, 256 bits)". Makes the context if
/// there is none yet.
std::string GraphicsRendererName();

}  // namespace marvek
