/*
 * Wraps one FreeType face: it measures glyphs in ems and rasterises them into coverage or distance
 * fields. The constructor opens the face over the file's bytes, which the object keeps because
 * FreeType reads from them for as long as the face lives. Rasterising sets the face's size and
 * overwrites its single glyph slot, so calls on one typeface must not overlap.
 */
#include "engine/render/text/typeface.h"

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftoutln.h>

namespace marvek {
namespace {

constexpr float kSlant = 0.21f;  // 12 degrees

/// FreeType counts lengths in 64ths of a pixel.
FT_Pos ToFixed(float pixels) {
    return RoundToInt(pixels * 64);
}

// Slants, then grows, then moves the outline. A `grow` of 1 emboldens by 2 pixels in total, and
// moving back by 1 leaves 1 on each side.
void Reshape(FT_Outline& outline, const GlyphRaster& raster) {
    if (raster.slanted) {
        constexpr FT_Fixed kOne = 0x10000;
        // In 16.16 fixed point: x gains 0.21 of y, so a point 100 pixels above the baseline moves
        // 21 to the right and the baseline stays.
        const FT_Matrix shear{kOne, static_cast<FT_Fixed>(kSlant * kOne), 0, kOne};
        FT_Outline_Transform(&outline, &shear);
    }
    // Emboldening keeps the lower left corner where it is.
    if (raster.grow > 0) FT_Outline_Embolden(&outline, ToFixed(2 * raster.grow));
    FT_Outline_Translate(&outline, ToFixed(raster.shift - raster.grow), ToFixed(-raster.grow));
}

}  // namespace

void Typeface::Closer::operator()(FT_LibraryRec_* library) const {
    FT_Done_FreeType(library);
}

Typeface::Typeface(const ResourceFile& file) : bytes_(file.bytes), id_(std::hash<std::string>()(file.path)) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library)) file.Fail("the font library cannot start");
    // Owned from here on, so the library is released even if opening the face fails.
    library_.reset(library);
    const auto* bytes = reinterpret_cast<const FT_Byte*>(bytes_.data());
    // FreeType returns 0 for success, so `face_` is looked at only once it has been opened.
    if (FT_New_Memory_Face(library, bytes, std::ssize(bytes_), 0, &face_) || !FT_IS_SCALABLE(face_)) {
        file.Fail("this is not an outline font");
    }
}

unsigned Typeface::IndexOf(char32_t character) const {
    return FT_Get_Char_Index(face_, character);
}

float Typeface::Advance(unsigned index) const {
    FT_Fixed units = 0;
    // Unscaled advances come in font units: 1024 in a font of 2048 units per em gives 0.5.
    FT_Get_Advance(face_, index, FT_LOAD_NO_SCALE, &units);
    return static_cast<float>(units) / face_->units_per_EM;
}

float Typeface::Ascent() const {
    return static_cast<float>(face_->ascender) / face_->units_per_EM;
}

float Typeface::Descent() const {
    // FreeType's descender is normally negative, below the baseline; -512 of 2048 becomes 0.25.
    return static_cast<float>(-face_->descender) / face_->units_per_EM;
}

GlyphImage Typeface::Rasterise(unsigned index, const GlyphRaster& raster) {
    constexpr int kPointsPerInch = 72;  // so that a point is a pixel
    const FT_Int32 hinting = raster.hinted ? FT_LOAD_FORCE_AUTOHINT | FT_LOAD_TARGET_LIGHT : FT_LOAD_NO_HINTING;
    if (FT_Set_Char_Size(face_, 0, ToFixed(raster.size), kPointsPerInch, kPointsPerInch)) return {};
    if (FT_Load_Glyph(face_, index, FT_LOAD_NO_BITMAP | hinting)) return {};

    FT_GlyphSlot slot = face_->glyph;
    Reshape(slot->outline, raster);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL)) return {};
    // Made from the pixels, the field is sound also where a glyph's contours overlap.
    if (raster.distanceField && FT_Render_Glyph(slot, FT_RENDER_MODE_SDF)) return {};

    GlyphImage image{.width = static_cast<int>(slot->bitmap.width), .height = static_cast<int>(slot->bitmap.rows)};
    image.left = slot->bitmap_left;
    // `bitmap_top` is the height of the top edge above the baseline: with a top of 10 and 12 rows
    // the bottom lies at -2.
    image.bottom = slot->bitmap_top - image.height;
    // FreeType's first row is the top one, so the rows are copied in reverse. They lie `pitch`
    // bytes apart, which can be more than the width.
    for (int row = image.height - 1; row >= 0; --row) {
        const std::uint8_t* first = slot->bitmap.buffer + row * slot->bitmap.pitch;
        image.values.insert(image.values.end(), first, first + image.width);
    }
    return image;
}

}  // namespace marvek
