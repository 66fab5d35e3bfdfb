/*
 * Loads a picture with an optional side file for border and density, and prepares its pixels for
 * filtering. The constructor spreads colour into clear pixels before anything can read them, so
 * atlas copies and the sprite's own texture both get the corrected picture. Size and border are in
 * units, which are pixels divided by the density.
 */
#include "engine/render/flat/sprite.h"

#include "engine/assets/bitmap.h"
#include "engine/render/texture.h"

namespace marvek {
namespace {

/// Half the size, and opaque wherever any of the four pixels shows at all.
Bitmap HalfOfWhatShows(const Bitmap& picture) {
    Bitmap half((picture.Width() + 1) / 2, (picture.Height() + 1) / 2);
    for (int y = 0; y < half.Height(); ++y) {
        for (int x = 0; x < half.Width(); ++x) {
            int red = 0, green = 0, blue = 0, weight = 0;
            for (int i = 0; i < 4; ++i) {
                const Color32 pixel = picture.Get(2 * x + i % 2, 2 * y + i / 2);
                red += pixel.r * pixel.a;
                green += pixel.g * pixel.a;
                blue += pixel.b * pixel.a;
                // Weighting by alpha keeps the hidden colour of clear pixels out of the mean. A
                // red of 200 at alpha 255 and one of 100 at alpha 51, beside two clear pixels,
                // give 56100 / 306, so 183.
                weight += pixel.a;
            }
            const auto mean = [weight](int sum) { return static_cast<std::uint8_t>(sum / weight); };
            if (weight > 0) half.Set(x, y, {mean(red), mean(green), mean(blue)});
        }
    }
    return half;
}

/// Gives clear pixels the colour of what shows near them. Filtering mixes them in, and black would leave a dark fringe.
void BleedColors(Bitmap& picture) {
    // Ends the recursion at a single pixel, or earlier once nothing is clear.
    if (picture.Pixels().size() < 2 || std::ranges::count(picture.Pixels(), 0, &Color32::a) == 0) return;
    Bitmap half = HalfOfWhatShows(picture);
    // The half is filled first, so a clear pixel far from anything visible gets its colour from a
    // coarser level. Visible pixels are left alone, and alpha stays 0.
    BleedColors(half);
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const Color32 near = half.Get(x / 2, y / 2);
            if (picture.Get(x, y).a == 0) picture.Set(x, y, {near.r, near.g, near.b, 0});
        }
    }
}

void ReadSideFile(Sprite& sprite, const Json& json) {
    json.AllowOnly({"border", "density"});
    if (const Json* border = json.Find("border")) sprite.border = border->AsVec4();
    if (const Json* density = json.Find("density")) sprite.density = density->AsFloat();
    // Comes before `Size`, which divides by the density; the negation also refuses a value that is
    // not a number.
    if (!(sprite.density > 0)) json.Fail("the density must be above 0");

    const Vec4& border = sprite.border;
    // A picture 100 wide at density 2 is 50 units, so borders of 30 and 30 leave -10 and are
    // refused.
    const Vec2 middle = sprite.Size() - Vec2(border.x + border.z, border.y + border.w);
    if (std::min({border.x, border.y, border.z, border.w, middle.x, middle.y}) < 0) {
        json.Fail("the border does not fit into the picture");
    }
}

}  // namespace

Asset<Sprite> Sprite::FromFile(const ResourceFile& file) {
    std::optional<Bitmap> pixels = Bitmap::Decode(file.bytes);
    if (!pixels) file.Fail("this is not a picture");
    auto sprite = std::make_shared<Sprite>(std::move(*pixels));
    if (const auto side = Resources::Get().Open(file.path, ".sprite.json")) ReadSideFile(*sprite, side->ParseJson());
    return sprite;
}

Sprite::Sprite(Bitmap pixels) : pixels_(std::make_unique<Bitmap>(std::move(pixels))) {
    static std::uint64_t made = 0;
    // Numbers are not used again, so an atlas entry of a sprite that is gone is never taken for
    // another's.
    id_ = ++made;
    BleedColors(*pixels_);
}

Sprite::~Sprite() = default;

Vec2 Sprite::Size() const {
    return Vec2(pixels_->Width(), pixels_->Height()) / density;
}

float Sprite::AlphaAt(const Vec2& uv) const {
    return pixels_->Sample(uv).a;
}

const Asset<Texture>& Sprite::AsTexture() const {
    // Made at the first request, as a sprite drawn only from the atlas needs no texture of its
    // own.
    if (!texture_) texture_ = std::make_shared<Texture>(*pixels_, TextureSettings{.wrap = TextureWrap::Clamp});
    return texture_;
}

}  // namespace marvek
