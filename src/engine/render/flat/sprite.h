#pragma once

#include "engine/assets/resources.h"

namespace marvek {

class Bitmap;
class Texture;

/// A picture for the screen: "X.png", and beside it, if needed, "X.sprite.json" with `border` and `density`.
/// `LoadAll<Sprite>(folder)` gives the frames of an animation in their natural order.
class Sprite final : public Resource {
public:
    static constexpr std::string_view kSuffix = ".png";
    static Asset<Sprite> FromFile(const ResourceFile& file);

    explicit Sprite(Bitmap pixels);
    ~Sprite() override;

    /// The edges that keep their size when the sprite is drawn sliced, in units: left, bottom, right, top.
    Vec4 border;

    /// Pixels of the picture to a unit of the screen's layout: 2 for one that is baked at twice its size.
    float density = 1;

    /// In units.
    Vec2 Size() const;

    /// 0..1, at a place from (0, 0), lower left, to (1, 1).
    float AlphaAt(const Vec2& uv) const;

    const Bitmap& Pixels() const { return *pixels_; }

    /// The picture as a texture of its own, made on first use.
    const Asset<Texture>& AsTexture() const;

    /// Different for every sprite that ever was.
    std::uint64_t Id() const { return id_; }

private:
    std::unique_ptr<Bitmap> pixels_;
    mutable Asset<Texture> texture_;
    std::uint64_t id_;
};

}  // namespace marvek
