#pragma once

#include "engine/assets/resources.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace marvek {

/// How to rasterise a glyph. Lengths are in pixels.
struct GlyphRaster {
    float size = 0;  ///< of an em
    bool slanted = false;
    bool hinted = false;  ///< horizontal strokes are fitted to the rows of pixels
    float shift = 0;      ///< to the right, by a part of a pixel
    float grow = 0;       ///< on every side

    /// In place of coverage: 128 on the outline, reaching 0 at 8 pixels outside it and 255 as far inside.
    bool distanceField = false;
};

/// How much of each pixel a glyph covers, from the bottom row up.
struct GlyphImage {
    int left = 0, bottom = 0;  ///< from the pen
    int width = 0, height = 0;
    std::vector<std::uint8_t> values;
};

/// One font file. Measures are in ems.
class Typeface final : public Resource {
public:
    static constexpr std::string_view kSuffix = ".ttf";
    static Asset<Typeface> FromFile(const ResourceFile& file) { return std::make_shared<Typeface>(file); }

    explicit Typeface(const ResourceFile& file);

    /// 0 for a character that it lacks.
    unsigned IndexOf(char32_t character) const;
    float Advance(unsigned index) const;
    float Ascent() const;
    float Descent() const;

    /// Empty for a glyph that cannot be drawn.
    GlyphImage Rasterise(unsigned index, const GlyphRaster& raster);

    /// The same whenever this file is loaded, so that its glyphs stay in an atlas from scene to scene.
    std::uint64_t Id() const { return id_; }

private:
    struct Closer {
        void operator()(FT_LibraryRec_* library) const;
    };

    std::string bytes_;
    std::uint64_t id_;
    std::unique_ptr<FT_LibraryRec_, Closer> library_;
    FT_FaceRec_* face_ = nullptr;  ///< closed with the library
};

}  // namespace marvek
