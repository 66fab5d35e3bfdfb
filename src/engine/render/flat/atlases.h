#pragma once

#include "engine/render/flat/atlas.h"
#include "engine/render/text/font.h"
#include "engine/render/text/typeface.h"

namespace marvek {

class Sprite;

/// Keeps the small pictures that are drawn in great numbers, each made when it is first asked for.
class Atlases final : public Service<Atlases> {
public:
    /// Letters in the world are distance fields of this many texels to an em, which stay sharp at any size.
    static constexpr float kFieldSize = 50;

    Atlases();

    // These three lie on the `ScreenPage` as it is after the call.

    Atlas::Entry White();
    Atlas::Entry Letter(const Glyph& glyph, const GlyphRaster& raster);

    /// The sprite reduced to show at about `scale` pixels to one of its own; empty when it is too large to be worth it.
    std::optional<Atlas::Entry> Picture(const Sprite& sprite, float scale);

    const Asset<Texture>& ScreenPage() const { return screen_.Page(); }

    /// Lies on the `FieldPage` as it is after the call.
    Atlas::Entry LetterField(const Glyph& glyph);
    const Asset<Texture>& FieldPage() const { return fields_.Page(); }

private:
    Atlas screen_;
    Atlas fields_;
};

}  // namespace marvek
