#pragma once

#include <string>

#include "engine/core/color.h"

/// Colours as numbers and text. Saved looks and peers rely on both packings, which are not interchangeable.
namespace marvek {

class Graphic;

namespace U5 {

/// 0xAARRGGBB.
int ColorToInt(const Color& color);
Color IntToColor(std::int64_t value);

/// "RRGGBBAA".
std::string ColorToHex(const Color32& color);

/// Reads the first eight characters; empty unless they are hexadecimal digits.
std::optional<Color> HexToColor(std::string_view hex);

/// The colour of an account's status; clear for one that has none.
Color GetStatusColor(int status);

/// Shows an image or a picture in that colour. Status 0 hides its object.
void SetImageFromStatus(Graphic& image, int status);

}  // namespace U5

namespace QorUtils {

/// 0xAABBGGRR, widened with zeros.
std::int64_t ConvertColor32ToLong(const Color32& color);
Color32 ConvertLongToColor32(std::int64_t value);

}  // namespace QorUtils
}  // namespace marvek
