/*
 * Turns rectangles, sprites, triangles and text into polygons in screen pixels and hands them to
 * `FlatBatches`. The transform, clip and material in force are applied at the moment a shape is
 * added, so changing them later leaves earlier shapes alone. Sprites go through `SourceOf`, which
 * chooses between the atlas and a texture of their own, and letters through `AddLetter`, which
 * rasterises them for their size on the screen. `AddQuad` is where all of these but the triangles
 * end.
 */
#include "engine/render/flat/draw_list.h"

#include "engine/render/flat/atlases.h"
#include "engine/render/flat/flat_batches.h"

namespace marvek {
namespace {

/// Clockwise.
constexpr Vec2 kCorners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

/// Pixels to an em. Up to the first, letters are hinted and placed to a part of a pixel; above the second, enlarged.
constexpr float kSmallLetters = 32;
constexpr float kLargestLetters = 256;

/// A small letter is kept in this many versions, each shifted by a part of a pixel, so that spacing stays even.
constexpr float kShifts = 4;

// `AddLetter` clamps to this, so at the largest raster size of 256 a letter grows by 64 pixels at
// most.
constexpr float kWidestOutline = 0.25f;  // ems

Vec2 PointIn(const Rect& rect, const Vec2& share) {
    return rect.position + rect.size * share;
}

float Largest(const Vec2& v) {
    return std::max(std::abs(v.x), std::abs(v.y));
}

float RoundTo(float value, float step) {
    // With a step of 0.25, 13.4 becomes 13.5; halves go up.
    return std::floor(value / step + 0.5f) * step;
}

/// The four lines that cut a length into two borders and a middle.
std::array<float, 4> SliceLines(float from, float length, float firstBorder, float secondBorder) {
    return {from, from + firstBorder, from + length - secondBorder, from + length};
}

}  // namespace

DrawList::DrawList() : batches_(std::make_unique<FlatBatches>()) {}

// Stands here because the header only declares `FlatBatches`, and destroying it needs the full
// type.
DrawList::~DrawList() = default;

void DrawList::SetTransform(const Mat4& toPixels) {
    toPixels_ = toPixels;
}

void DrawList::SetClip(const std::optional<Rect>& pixels) {
    // The rectangle is already in pixels, so the transform does not apply to it.
    batches_->clip = pixels;
}

void DrawList::SetMaterial(Asset<Material> material) {
    material_ = std::move(material);
}

void DrawList::AddRect(const Rect& rect, const Color& color) {
    AddSprite(nullptr, rect, color);
}

void DrawList::AddSprite(const Sprite* sprite, const Rect& rect, const Color& color, const Rect& uv) {
    const Rect snapped = Snapped(rect);
    const Vec2 pixels = snapped.size * PixelsPerUnit();
    // Pixels on the screen to one of the sprite, where size times density is the sprite's size in
    // its own pixels. A sprite 200 wide shown whole over 100 pixels gives 0.5; showing only half
    // of it there gives 1. The larger of the two axes counts, so that neither is reduced too far.
    const float scale = sprite ? Largest(pixels / (uv.size * sprite->Size() * sprite->density)) : 1;
    AddQuad(SourceOf(sprite, scale), snapped, color, uv);
}

void DrawList::AddTexture(const Asset<Texture>& texture, const Rect& rect, const Color& color, const Rect& uv) {
    if (!texture) return AddSprite(nullptr, rect, color, uv);
    AddQuad({texture}, Snapped(rect), color, uv);
}

void DrawList::AddSliced(const Sprite* sprite, const Rect& rect, const Color& color, float borderScale) {
    if (!sprite || sprite->border == Vec4(0)) return AddSprite(sprite, rect, color);
    // Keeps 0 / 0 out of the divisions below. A side without borders then divides a positive size
    // by 0, and the infinity never wins the minimum.
    if (rect.size.x <= 0 || rect.size.y <= 0) return;

    // All borders shrink alike, so that round corners stay round.
    const Rect snapped = Snapped(rect);
    const Vec4& own = sprite->border;
    // Borders of 10 and 10 on a width of 10 are halved to 5 each. The middle is then empty, and
    // `AddQuad` drops it.
    borderScale = std::min({borderScale, snapped.size.x / (own.x + own.z), snapped.size.y / (own.y + own.w)});
    const Vec4 border = own * borderScale;
    const Vec4 share = own / Vec4(sprite->Size(), sprite->Size());
    const auto xs = SliceLines(snapped.position.x, snapped.size.x, border.x, border.z);
    const auto ys = SliceLines(snapped.position.y, snapped.size.y, border.y, border.w);
    const auto us = SliceLines(0, 1, share.x, share.z), vs = SliceLines(0, 1, share.y, share.w);

    // The borders decide the scale, since the middle may be stretched by any amount.
    const Source source = SourceOf(sprite, Largest(PixelsPerUnit()) * borderScale / sprite->density);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const auto cell = [&](const auto& x, const auto& y) {
                return Rect{{x[column], y[row]}, {x[column + 1] - x[column], y[row + 1] - y[row]}};
            };
            AddQuad(source, cell(xs, ys), color, cell(us, vs));
        }
    }
}

void DrawList::AddTriangles(const Sprite* sprite, std::span<const Vertex> vertices) {
    float scale = 0;
    for (std::size_t i = 1; sprite && i < vertices.size(); ++i) {
        const float texels = Length((vertices[i].uv - vertices[i - 1].uv) * sprite->Size() * sprite->density);
        const float pixels = Distance(ToPixels(vertices[i].position), ToPixels(vertices[i - 1].position));
        // Every third step leads from one triangle to the next and is no edge, and an edge of a
        // texel or less says little about the scale. The largest ratio wins, so that the most
        // enlarged triangle stays sharp.
        if (i % 3 != 0 && texels > 1) scale = std::max(scale, pixels / texels);
    }

    const Source source = SourceOf(sprite, scale > 0 ? scale : 1);
    // One or two vertices left over at the end are ignored.
    for (; vertices.size() >= 3; vertices = vertices.subspan(3)) {
        Vertex triangle[3];
        for (int i = 0; i < 3; ++i) {
            triangle[i] = {ToPixels(vertices[i].position), PointIn(source.uv, vertices[i].uv), vertices[i].color};
        }
        batches_->Add(triangle, material_, source.texture);
    }
}

void DrawList::AddText(const TextLayout& text, const Vec2& origin, const Color& color) {
    for (const TextLayout::Letter& letter : text.letters) AddLetter(letter, origin, letter.ColorIn(color), 0);
}

void DrawList::AddTextOutline(const TextLayout& text, const Vec2& origin, const Color& color, float width) {
    for (const TextLayout::Letter& letter : text.letters) AddLetter(letter, origin, color, width);
}

void DrawList::Flush(ScreenPainter& painter) {
    batches_->Flush(painter);
    // The clip is reset by the batches themselves; these two settings are kept here.
    toPixels_ = Mat4(1);
    material_ = nullptr;
}

DrawList::Source DrawList::SourceOf(const Sprite* sprite, float scale) const {
    // A material's shader may rely on coordinates that run from 0 to 1.
    if (material_) return {sprite ? sprite->AsTexture() : nullptr};
    Atlases& atlases = Atlases::Get();
    const std::optional<Atlas::Entry> entry = sprite ? atlases.Picture(*sprite, scale) : atlases.White();
    // `White` always gives an entry, so without one there is a sprite to fall back on. The page is
    // read only after the request, which may have turned it.
    return entry ? Source{atlases.ScreenPage(), entry->uv} : Source{sprite->AsTexture()};
}

Vec2 DrawList::ToPixels(const Vec2& position) const {
    return Vec2(toPixels_[0]) * position.x + Vec2(toPixels_[1]) * position.y + Vec2(toPixels_[3]);
}

Vec2 DrawList::PixelsPerUnit() const {
    // Lengths of the axes rather than the diagonal, so that a turned transform still gives its
    // scale.
    return {Length(Vec2(toPixels_[0])), Length(Vec2(toPixels_[1]))};
}

bool DrawList::Upright() const {
    constexpr float kTolerance = 1e-4f;
    // The comparisons are strict, so a mirrored or zero axis does not count as upright, and
    // callers may divide by `PixelsPerUnit` after this.
    return std::abs(toPixels_[0].y) < kTolerance * toPixels_[0].x &&
           std::abs(toPixels_[1].x) < kTolerance * toPixels_[1].y;
}

/// Moves the edges onto those of pixels; a hairline keeps one pixel.
Rect DrawList::Snapped(const Rect& rect) const {
    if (!Upright() || rect.size.x <= 0 || rect.size.y <= 0) return rect;
    const Vec2 low = glm::floor(ToPixels(rect.position) + 0.5f);
    // Edges at 10.1 and 10.3 both round to 10, and the upper one is moved to 11.
    const Vec2 high = glm::max(glm::floor(ToPixels(rect.Max()) + 0.5f), low + 1.0f);
    // Back to units, so that `ToPixels` lands on the whole pixels again. Undoing only the shift
    // and the scale is enough because the transform is upright.
    return {(low - ToPixels({})) / PixelsPerUnit(), (high - low) / PixelsPerUnit()};
}

void DrawList::AddQuad(const Source& source, const Rect& rect, const Color& color, const Rect& uv) {
    // Only a size of exactly 0 is dropped; a negative one gives a mirrored quad.
    if (color.a <= 0 || rect.size.x == 0 || rect.size.y == 0) return;
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        quad[i] = {ToPixels(PointIn(rect, kCorners[i])), PointIn(source.uv, PointIn(uv, kCorners[i])), color};
    }
    batches_->Add(quad, material_, source.texture);
}

void DrawList::AddLetter(const TextLayout::Letter& letter, const Vec2& origin, const Color& color, float grow) {
    const Vec2 perUnit = PixelsPerUnit();
    const float size = letter.size * Largest(perUnit);
    Vec2 pen = origin + letter.pen;
    const Vec2 at = ToPixels(pen);
    // Written as a negation so that a size that is not a number is refused too.
    if (!letter.glyph.typeface || color.a <= 0 || !(size >= 1)) return;
    // Tests two ems to every side of the pen before rasterising, so that letters outside the clip
    // cost neither time nor room in the atlas.
    if (!batches_->Reaches({at - 2 * size, Vec2(4 * size)})) return;

    // Rounding lets nearly equal sizes share a raster: 13.4 uses 13.5, and 40.3 uses 40.
    GlyphRaster raster{.size = std::min(RoundTo(size, size <= kSmallLetters ? 0.25f : 1), kLargestLetters)};
    // An outline of 1 on letters of size 20, at one pixel to a unit, is 0.05 ems and grows the
    // raster by 1 pixel.
    raster.grow = RoundTo(Clamp(grow / letter.size, 0, kWidestOutline) * raster.size, 0.25f);
    Vec2 unitsPerTexel(letter.size / raster.size);
    if (Upright() && size <= kLargestLetters && std::abs(perUnit.x - perUnit.y) < 0.01f * perUnit.y) {
        // One texel to one pixel.
        raster.hinted = size <= kSmallLetters;
        // A pen at 10.3 rounds to 10.25: the quad is placed from pixel 10, and the raster itself
        // carries the shift of 0.25. Larger letters round to whole pixels, and their shift is 0.
        const float x = RoundTo(at.x, raster.hinted ? 1 / kShifts : 1);
        raster.shift = x - std::floor(x);
        pen += (Vec2(std::floor(x), RoundTo(at.y, 1)) - at) / perUnit;
        unitsPerTexel = 1.0f / perUnit;
    }

    const Atlas::Entry entry = Atlases::Get().Letter(letter.glyph, raster);
    const Rect rect{pen + entry.pixels.position * unitsPerTexel, entry.pixels.size * unitsPerTexel};
    // A material that is set applies to letters as well, but their coordinates still lie on the
    // atlas page.
    AddQuad({Atlases::Get().ScreenPage(), entry.uv}, rect, color);
}

}  // namespace marvek
