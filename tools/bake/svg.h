#pragma once

#include <string>
#include <string_view>

#include "engine/assets/bitmap.h"

namespace marvek {

/// Draws an SVG picture at the width and height that it states. Throws when it is broken.
std::string SvgToPng(std::string_view svg);
Bitmap SvgToBitmap(std::string_view svg);

}  // namespace marvek
