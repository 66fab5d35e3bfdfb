/*
 * Makes letters, sprites and a white dot on demand and files them in two atlases, one for the
 * screen and one for distance fields. Each request builds a key, looks it up and draws the picture
 * only when the atlas does not know it. Since a turned page empties its atlas, the same request
 * may draw the picture again later, and callers should ask anew rather than keep an entry.
 */
#include "engine/render/flat/atlases.h"

#include "engine/assets/bitmap.h"
#include "engine/render/flat/sprite.h"

namespace marvek {
namespace {

enum Kind : std::uint64_t { kWhiteKind, kSpriteKind, kUprightLetter, kSlantedLetter };

/// Reducing a larger sprite would stall a frame, and keeping a larger result would crowd the atlas.
constexpr int kMostSourcePixels = 512 * 512;
constexpr int kMostPackedPixels = 256 * 256;

std::uint64_t Pair(std::uint32_t high, std::uint32_t low) {
    return std::uint64_t{high} << 32 | low;
}

Atlas::Key KeyOf(const Glyph& glyph, const GlyphRaster& raster) {
    const auto eighths = [](float pixels) { return static_cast<std::uint32_t>(RoundToInt(pixels * 8)); };
    // `hinted` takes bit 0, the shift the bits from 1 and the growth those from 8. A shift below
    // one pixel is at most 7 eighths here for the quarter steps of `DrawList`, so the fields do
    // not overlap. Whether the raster is a distance field is not part of the key, as those have an
    // atlas to themselves.
    const std::uint32_t shape = eighths(raster.grow) << 8 | eighths(raster.shift) << 1 | raster.hinted;
    return {Pair(glyph.index, glyph.slanted ? kSlantedLetter : kUprightLetter), glyph.typeface->Id(),
            Pair(eighths(raster.size), shape)};
}

/// White, with a clear margin that lets the edges of a turned letter be smooth.
Atlas::Entry FindOrAddLetter(Atlas& atlas, const Glyph& glyph, GlyphRaster raster) {
    const Atlas::Key key = KeyOf(glyph, raster);
    if (const auto known = atlas.Find(key)) return *known;

    raster.slanted = glyph.slanted;
    GlyphImage image = glyph.typeface->Rasterise(glyph.index, raster);
    // An oversized letter becomes an empty image rather than making `Add` throw, and it is still
    // filed, so it is not rasterised again at every request.
    if (std::max(image.width, image.height) + 2 > Atlas::kLargestSide) image = {};
    Bitmap picture(image.width + 2, image.height + 2, {255, 255, 255, 0});
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            picture.Set(x + 1, y + 1, {255, 255, 255, image.values[y * image.width + x]});
    }
    // The offset moves back by the margin of one pixel, so the letter itself stays where the
    // typeface put it.
    return atlas.Add(key, picture, Vec2(image.left - 1, image.bottom - 1));
}

/// Rounds up to one of a few steps, so that a sprite that grows or shrinks is not reduced anew in every frame.
float ReductionFor(float scale) {
    constexpr float kStepsPerHalving = 3;
    constexpr float kTolerance = 0.05f;  // steps
    // A scale of 0.6 gives 0.63, the step of two thirds of a halving, and so never less than is
    // needed. The tolerance lets 0.505 still count as 0.5 instead of jumping to 0.63. A scale of 0
    // gives 0, which `Picture` turns into a side of one pixel.
    return scale < 1 ? std::exp2(std::ceil(std::log2(scale) * kStepsPerHalving - kTolerance) / kStepsPerHalving) : 1;
}

}  // namespace

Atlases::Atlases()
    : screen_({.mipmaps = false, .wrap = TextureWrap::Clamp}),
      fields_({.srgb = false, .wrap = TextureWrap::Clamp, .anisotropy = 4}) {}

Atlas::Entry Atlases::White() {
    const Atlas::Key key{kWhiteKind};
    if (const auto known = screen_.Find(key)) return *known;
    return screen_.Add(key, Bitmap(1, 1, {255, 255, 255, 255}));
}

Atlas::Entry Atlases::Letter(const Glyph& glyph, const GlyphRaster& raster) {
    return FindOrAddLetter(screen_, glyph, raster);
}

Atlas::Entry Atlases::LetterField(const Glyph& glyph) {
    return FindOrAddLetter(fields_, glyph, {.size = kFieldSize, .distanceField = true});
}

std::optional<Atlas::Entry> Atlases::Picture(const Sprite& sprite, float scale) {
    const Bitmap& source = sprite.Pixels();
    const float reduction = ReductionFor(scale);
    const int width = std::max(1, RoundToInt(source.Width() * reduction));
    const int height = std::max(1, RoundToInt(source.Height() * reduction));
    // A sprite of 512 by 512 fits at scale 0.5, as 256 by 256, but at 0.6 it would be about 323 by
    // 323 and is refused. The source is tested first, whatever the scale.
    if (Count(source.Pixels()) > kMostSourcePixels || width * height > kMostPackedPixels ||
        std::max(width, height) > Atlas::kLargestSide) {
        return {};
    }

    // The key holds the reduced size and not the scale, so that all scales that round to the same
    // size share one entry.
    const Atlas::Key key{kSpriteKind, sprite.Id(), Pair(width, height)};
    if (const auto known = screen_.Find(key)) return known;
    return screen_.Add(key, reduction < 1 ? source.Resized(width, height) : source);
}

}  // namespace marvek
