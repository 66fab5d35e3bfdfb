#pragma once

#include <span>

#include "engine/render/flat/sprite.h"
#include "engine/render/text/text_layout.h"

namespace marvek {

class FlatBatches;
class Material;
class ScreenPainter;

/// All of a picture, as texture coordinates.
inline constexpr Rect kWholePicture{{0, 0}, {1, 1}};

/// Flat shapes for the screen, drawn in the order in which they are added. Fill it anew for each frame that is drawn.
///
/// Letters, plain colour and all but the largest sprites come from one atlas, and clipping is done on the shapes
/// themselves, so only a texture, a very large sprite or a material of its own costs another draw call.
class DrawList {
public:
    struct Vertex {
        Vec2 position;
        Vec2 uv;  ///< 0..1 over the sprite or texture
        Color color = kWhite;
    };

    DrawList();
    ~DrawList();

    /// From the positions given below to pixels of the screen, y up; z is ignored. Starts as no change.
    void SetTransform(const Mat4& toPixels);

    /// What follows shows only inside this rectangle, in pixels.
    void SetClip(const std::optional<Rect>& pixels);

    /// What follows is drawn with this material; null for the usual one. A sprite or texture that is given takes the
    /// place of its "_MainTex".
    void SetMaterial(Asset<Material> material);

    void AddRect(const Rect& rect, const Color& color);

    /// Here and below, a null picture is plain white.
    void AddSprite(const Sprite* sprite, const Rect& rect, const Color& color = kWhite, const Rect& uv = kWholePicture);
    void AddTexture(const Asset<Texture>& texture, const Rect& rect, const Color& color = kWhite,
                    const Rect& uv = kWholePicture);

    /// Stretches the middle and keeps the sprite's border, at `borderScale` times its size or as much as fits.
    void AddSliced(const Sprite* sprite, const Rect& rect, const Color& color = kWhite, float borderScale = 1);

    /// Three vertices to a triangle, facing either way.
    void AddTriangles(const Sprite* sprite, std::span<const Vertex> vertices);

    /// `origin` is the lower left corner of the layout's box. Letters are rasterised at the size at which they show.
    void AddText(const TextLayout& text, const Vec2& origin, const Color& color);

    /// The letters in one colour, grown by `width` on every side: add it before the text itself.
    void AddTextOutline(const TextLayout& text, const Vec2& origin, const Color& color, float width);

    /// Draws it all, from a `ScreenPass`; then the list is empty and its settings are as at first.
    void Flush(ScreenPainter& painter);

private:
    /// Where a picture lies in a texture.
    struct Source {
        Asset<Texture> texture;
        Rect uv = kWholePicture;
    };

    /// `scale` is in pixels of the screen to one of the sprite.
    Source SourceOf(const Sprite* sprite, float scale) const;
    Vec2 ToPixels(const Vec2& position) const;
    Vec2 PixelsPerUnit() const;
    bool Upright() const;
    Rect Snapped(const Rect& rect) const;
    void AddQuad(const Source& source, const Rect& rect, const Color& color, const Rect& uv = kWholePicture);
    void AddLetter(const TextLayout::Letter& letter, const Vec2& origin, const Color& color, float grow);

    Mat4 toPixels_{1};
    Asset<Material> material_;
    std::unique_ptr<FlatBatches> batches_;
};

}  // namespace marvek
