/*
 * Draws sprites and textures into their rectangles and tells where a touch meets an image. For
 * `UiImage`, drawing, hit testing and `PositionOnImage` start from the same `DrawnRect`, so they
 * agree when `keepAspect` makes the sprite smaller than its rectangle. `Sliced` decides whether
 * borders keep their size, for `Draw` as for `IsSolidAt`, and it also stops a sliced sprite from
 * asking layouts for a size.
 */
#include "engine/ui/graphics/image.h"

#include "engine/render/flat/draw_list.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"

namespace marvek {
namespace {

/// The part of the unit square that a straight fill covers.
Rect FilledPart(ImageFill fill, float amount) {
    switch (fill) {
        case ImageFill::Rightward:
            return {{0, 0}, {amount, 1}};
        case ImageFill::Leftward:
            return {{1 - amount, 0}, {amount, 1}};
        case ImageFill::Upward:
            return {{0, 0}, {1, amount}};
        case ImageFill::Downward:
            return {{0, 1 - amount}, {1, amount}};
        default:
            return kWholePicture;
    }
}

/// The triangles of a round fill: a fan from the middle of `rect` to its edge, an eighth of a turn each.
std::vector<DrawList::Vertex> Sector(const Rect& rect, float turns, float handedness, const Color& color) {
    // Steps of an eighth put a vertex on each corner that the fan passes, where a longer step
    // could cut it off.
    constexpr float kStep = 1.0f / 8;
    const auto at = [&](const Vec2& uv) { return DrawList::Vertex{rect.position + rect.size * uv, uv, color}; };
    const auto onEdge = [&](float turn) {
        const Vec2 ray(handedness * std::sin(2 * kPi * turn), std::cos(2 * kPi * turn));
        // Dividing by the larger component moves the point from the circle out to the square: an
        // eighth of a turn clockwise, (0.71, 0.71), becomes (1, 1), the upper right corner.
        return at(0.5f + 0.5f * ray / std::max(std::abs(ray.x), std::abs(ray.y)));
    };
    std::vector<DrawList::Vertex> fan;
    for (float turn = 0; turn < turns; turn += kStep) {
        fan.insert(fan.end(), {at(Vec2(0.5f)), onEdge(turn), onEdge(std::min(turn + kStep, turns))});
    }
    return fan;
}

/// Where a place on a sliced image lies on its sprite, along one axis. All is in units of the sprite.
float Unslice(float place, float length, float spriteLength, float lowBorder, float highBorder) {
    if (place < lowBorder) return place;
    if (length - place < highBorder) return spriteLength - (length - place);
    // With a length of 100, a sprite of 30 and borders of 10, place 50 is halfway from 10 to 90
    // and so lies at 15 on the sprite.
    return Lerp(lowBorder, spriteLength - highBorder, InverseLerp(lowBorder, length - highBorder, place));
}

}  // namespace

std::optional<Vec2> UiImage::PositionOnImage(const Vec2& pixel) const {
    const std::optional<Vec2> local = Area().ScreenToLocal(pixel);
    const Rect drawn = DrawnRect();
    if (!local || !HasArea(drawn)) return {};
    return (*local - drawn.position) / drawn.size;
}

void UiImage::Draw(DrawList& list, const Color& shown) const {
    const Rect rect = DrawnRect();
    const float amount = Clamp01(fillAmount);
    if (fill == ImageFill::Clockwise || fill == ImageFill::Anticlockwise) {
        return list.AddTriangles(sprite.get(), Sector(rect, amount, fill == ImageFill::Clockwise ? 1 : -1, shown));
    }
    const Rect part = FilledPart(fill, amount);
    const Rect filled{rect.position + rect.size * part.position, rect.size * part.size};
    if (!HasArea(filled)) return;
    // A sliced sprite is fitted into `filled` without `part`, while a plain one also gets `part`
    // to show only that piece of itself.
    Sliced() ? list.AddSliced(sprite.get(), filled, shown, borderScale)
             : list.AddSprite(sprite.get(), filled, shown, part);
}

Rect UiImage::DrawnRect() const {
    const Rect rect = Area().LocalRect();
    if (!keepAspect || !sprite) return rect;
    const Vec2 fit = rect.size / sprite->Size();
    // The smaller ratio fits both ways: a 50 by 50 sprite in 200 by 100 takes min(4, 2) and
    // becomes 100 by 100.
    const Vec2 size = sprite->Size() * std::min(fit.x, fit.y);
    return {-Area().Pivot() * size, size};
}

bool UiImage::IsSolidAt(const Vec2& local) const {
    if (alphaThreshold <= 0 || !sprite) return true;
    const Rect drawn = DrawnRect();
    if (!drawn.Contains(local)) return false;
    Vec2 uv = (local - drawn.position) / drawn.size;
    if (Sliced()) {
        // Borders are drawn at `borderScale` times their size, so dividing by it gives the drawn
        // size in units of the sprite. `Sliced` has ruled out a scale of 0.
        const Vec2 size = drawn.size / borderScale, own = sprite->Size();
        for (const Axis2 axis : {kAcross, kUpright}) {
            const float low = sprite->border[axis], high = sprite->border[axis + 2];
            uv[axis] = Unslice(uv[axis] * size[axis], size[axis], own[axis], low, high) / own[axis];
        }
    }
    return sprite->AlphaAt(uv) >= alphaThreshold;
}

std::optional<float> UiImage::Measure(Axis2 axis) const {
    if (!sprite || Sliced()) return {};
    return sprite->Size()[axis];
}

bool UiImage::Sliced() const {
    return sprite && borderScale > 0 && sprite->border != Vec4(0);
}

void UiPicture::Draw(DrawList& list, const Color& shown) const {
    list.AddTexture(texture, Area().LocalRect(), shown, uv);
}

ENGINE_COMPONENT(UiImage) {
    type.Extends<Graphic>();
    FIELDS(sprite, borderScale, keepAspect, fill, fillAmount, alphaThreshold);
}

ENGINE_COMPONENT(UiPicture) {
    type.Extends<Graphic>();
    FIELDS(texture, uv);
}

}  // namespace marvek
