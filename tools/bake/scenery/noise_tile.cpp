/*
 * Sums octaves of gradient noise into a table that wraps at its borders, and paints bitmaps by
 * calling a colour function for each pixel.
 */
#include "bake/scenery/noise_tile.h"

#include "engine/core/random.h"

namespace marvek {

NoiseTile::NoiseTile(int size, int cells, int octaves, int seed, float gain) : size_(size), values_(size * size, 0.5f) {
    Random random(seed);
    // The squares of the strengths add up to nearly 1 however many octaves there are: a gain of
    // 0.5 gives 0.866, 0.433 and so on. The gain must stay below 1.
    float strength = std::sqrt(1 - gain * gain);
    // With as many cells as texels, each texel would sit on a lattice corner, where this noise is
    // zero, so finer octaves are left out.
    for (; octaves > 0 && cells < size; --octaves, cells *= 2, strength *= gain) {
        std::vector<Vec2> slopes(cells * cells);
        for (Vec2& slope : slopes) slope = Normalized(random.InUnitCircle());
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const int column = x * cells / size, row = y * cells / size;
                const Vec2 within = Vec2(x, y) * (static_cast<float>(cells) / size) - Vec2(column, row);
                const auto corner = [&](int right, int up) {
                    // The remainders give the last cell the slopes of the first, which makes the
                    // tile seamless.
                    return Dot(slopes[(row + up) % cells * cells + (column + right) % cells], within - Vec2(right, up));
                };
                const float across = SmoothStep(within.x);
                values_[y * size + x] += 0.7f * strength *
                                         Lerp(Lerp(corner(0, 0), corner(1, 0), across),
                                              Lerp(corner(0, 1), corner(1, 1), across), SmoothStep(within.y));
            }
        }
    }
}

Bitmap PaintPicture(int width, int height, const std::function<Color(Vec2)>& colorAt) {
    Bitmap picture(width, height);
    for (int y = 0; y < height; ++y) {
        // Colours are taken at pixel centres: 0.125, 0.375, 0.625 and 0.875 for a width of 4.
        for (int x = 0; x < width; ++x)
            picture.Set(x, y, ToColor32(colorAt((Vec2(x, y) + 0.5f) / Vec2(width, height))));
    }
    return picture;
}

}  // namespace marvek
