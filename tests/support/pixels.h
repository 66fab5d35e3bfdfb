#pragma once

#include <gtest/gtest.h>

#include "engine/assets/bitmap.h"

/// For tests that look at what was drawn: see `Playtest::Shot`.
namespace marvek {

/// The pixel at 0..1 across and up the picture.
Color32 PixelAt(const Bitmap& picture, const Vec2& place = {0.5f, 0.5f});

/// The pixel that shows a point of the world to the main camera.
Color32 PixelOf(const Bitmap& screen, const Vec3& point);

/// The mean of red, green and blue, 0..255.
int Brightness(Color32 color);

/// Compares red, green and blue with "#RRGGBB".
testing::AssertionResult IsColor(Color32 actual, std::string_view expected, int tolerance = 2);

}  // namespace marvek
