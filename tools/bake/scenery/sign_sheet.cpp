/*
 * Lays lettered boards out in rows on one square sheet and returns cards whose texture coordinates
 * point at their own board. Add draws into a growing SVG string and moves the next free corner
 * along. Write turns that string into the picture and its material, so it must follow the last
 * Add.
 */
#include "bake/scenery/sign_sheet.h"

#include <fmt/core.h>

#include "bake/mesh/solids.h"
#include "bake/scenery/svg_drawing.h"

namespace marvek {
namespace {

// In pixels. Every board is one row high, and its ground runs on into the gap so that no neighbour bleeds in.
constexpr int kSheetSize = 1024;
constexpr float kRowHeight = 80;
constexpr float kGap = 5;

}  // namespace

Shape SignSheet::Add(const std::string& text, const Vec2& size, const Color& ground, const Color& letters) {
    // A board of 2 by 0.5 becomes 320 pixels wide; a very long one is squeezed to fit the sheet.
    const Vec2 pixels(std::min(Round(kRowHeight * size.x / size.y), kSheetSize - 2 * kGap), kRowHeight);
    // Skips the continuation bytes of UTF-8, so an accented letter counts once.
    const auto count = static_cast<float>(std::ranges::count_if(text, [](char byte) { return (byte & 0xC0) != 0x80; }));
    // Ten letters on 320 pixels get min(57.6, 41.6), so here the width decides.
    const float em = std::min(0.72f * pixels.y, 1.3f * pixels.x / count);
    const std::string board = fmt::format(
        R"(<rect x="-{0}" y="-{0}" width="{1}" height="{2}" fill="{3}"/>)"
        R"(<rect x="4" y="4" width="{4}" height="{5}" rx="5" fill="none" stroke="{6}" stroke-width="2.5"/>)"
        R"(<text x="{7}" y="{8}" font-family="Roboto" font-weight="bold" font-size="{9}" text-anchor="middle" fill="{6}">{10}</text>)",
        kGap, pixels.x + 2 * kGap, pixels.y + 2 * kGap, SvgColor(ground), pixels.x - 8, pixels.y - 8, SvgColor(letters),
        pixels.x / 2, pixels.y / 2 + 0.355f * em, em, text);

    // The markup is the key, so equal text, colours and pixel size share one place even if the
    // cards differ in size.
    const auto [entry, isNew] = places_.try_emplace(board);
    Rect& place = entry->second;
    if (isNew) {
        if (next_.x + pixels.x + 2 * kGap > kSheetSize) next_ = {0, next_.y + kRowHeight + 2 * kGap};
        // A row takes 90 pixels, so eleven fit.
        if (next_.y + kRowHeight + 2 * kGap > kSheetSize) throw std::length_error(path_ + " has no room for " + text);
        place = {next_ + kGap, pixels};
        next_.x += pixels.x + 2 * kGap;
        drawing_ +=
            fmt::format(R"x(<g transform="translate({} {})">{}</g>)x", place.position.x, place.position.y, board);
    }
    return Card(size).Paint({path_}).Edit([&](Shape::Vertex& vertex) {
        // Pixels count downwards but v upwards, hence this flip and the one below.
        const Vec2 pixel = place.position + Vec2(vertex.uv.x, 1 - vertex.uv.y) * place.size;
        vertex.uv = Vec2(pixel.x, kSheetSize - pixel.y) / static_cast<float>(kSheetSize);
    });
}

void SignSheet::Write(Job& job) const {
    job.WriteSvgPicture(path_, SvgDrawing(kSheetSize, kSheetSize).Add(drawing_).Text());
    job.WriteMaterial(path_, Json::Object({{"base", "Scenery/Sign"}, {"_MainTex", path_}}));
}

}  // namespace marvek
