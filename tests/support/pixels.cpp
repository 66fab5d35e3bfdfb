/*
 * Reads single pixels from a picture, by their share of its size or through the main camera, and
 * compares colours with a tolerance. PixelOf needs a picture taken with the camera where it still
 * stands.
 */
#include "support/pixels.h"

#include "engine/render/camera.h"

namespace marvek {

Color32 PixelAt(const Bitmap& picture, const Vec2& place) {
    // In a picture 100 wide, 0.5 gives column 50; 1 would give 100, past the last.
    return picture.Get(FloorToInt(place.x * picture.Width()), FloorToInt(place.y * picture.Height()));
}

Color32 PixelOf(const Bitmap& screen, const Vec3& point) {
    const Vec3 onScreen = Camera::Main()->WorldToScreen(point);
    const int x = FloorToInt(onScreen.x), y = FloorToInt(onScreen.y);
    // A point behind the camera also has screen coordinates, so its depth is checked too.
    EXPECT_TRUE(onScreen.z > 0 && screen.Contains(x, y)) << Json(point).Dump() << " is out of view";
    return screen.Get(x, y);
}

int Brightness(Color32 color) {
    return (color.r + color.g + color.b) / 3;
}

testing::AssertionResult IsColor(Color32 actual, std::string_view expected, int tolerance) {
    const Color32 wanted = ParseHexColor(expected.substr(1)).value();
    // The channel furthest off decides, so differences do not add up.
    const int apart = std::max({abs(actual.r - wanted.r), abs(actual.g - wanted.g), abs(actual.b - wanted.b)});
    if (apart <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format("#{:02X}{:02X}{:02X} is not {}", actual.r, actual.g, actual.b,
                                                      expected);
}

}  // namespace marvek
