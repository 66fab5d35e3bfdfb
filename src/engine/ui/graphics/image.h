#pragma once

#include "engine/render/flat/sprite.h"
#include "engine/ui/graphics/graphic.h"

namespace marvek {

/// The way in which a filled image grows. The round ones begin at the top.
enum class ImageFill { None, Rightward, Leftward, Upward, Downward, Clockwise, Anticlockwise };

/// A sprite, or without one a plain colour. A sprite that has a border is drawn sliced.
class UiImage final : public Graphic {
public:
    Asset<Sprite> sprite;
    float borderScale = 1;    ///< 0 stretches the border with the rest
    bool keepAspect = false;  ///< the spare room is shared out by the pivot

    ImageFill fill = ImageFill::None;
    float fillAmount = 1;  ///< 0..1

    /// A touch passes through where the sprite's alpha is below this.
    float alphaThreshold = 0;

    /// Where a pixel lies on the sprite as it is drawn: (0, 0) lower left, (1, 1) upper right, and beyond.
    std::optional<Vec2> PositionOnImage(const Vec2& pixel) const;

    void Draw(DrawList& list, const Color& shown) const override;
    Rect DrawnRect() const override;
    bool IsSolidAt(const Vec2& local) const override;
    std::optional<float> Measure(Axis2 axis) const override;

private:
    bool Sliced() const;
};

/// A texture as it is: a photograph, a download, what a camera sees.
class UiPicture final : public Graphic {
public:
    Asset<Texture> texture;  ///< plain colour when null
    Rect uv{{0, 0}, {1, 1}};

    void Draw(DrawList& list, const Color& shown) const override;
};

}  // namespace marvek
