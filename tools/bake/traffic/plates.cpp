/*
 * Makes number plates that share one picture. WritePlates gives each entry a cell, adds its print
 * to the SVG and writes a material whose window shows that print alone. The cards are shaped
 * separately and refer to materials by name, so the names put together in PlateCard and
 * WritePlates must agree. Prints of one kind have windows of one size, so another material changes
 * a card's text without touching its shape.
 */
#include "bake/traffic/plates.h"

#include <fmt/core.h>

#include "bake/mesh/solids.h"

namespace marvek::cars {
namespace {

const std::string kSheet = "Traffic/Plates";

constexpr float kNumberWidth = 0.39f, kRegionWidth = 0.13f, kHeight = 0.112f, kLift = 0.004f;  // m

// Each entry has a cell of the picture to itself. Pixels.
constexpr Vec2 kSheetSize{1024, 512}, kCell{256, 64};
// 56 pixels for 0.112 m make 500 a metre, so a number takes 195 by 56 pixels and a region 65 by
// 56, both within a cell.
constexpr float kPrintHeight = 56, kPixelsPerMetre = kPrintHeight / kHeight;
// Four columns and eight rows fill the sheet; these must change along with the sizes above.
constexpr int kColumns = 4, kCells = 32;

/// Digits stand taller than letters.
std::string NumberPrint(const std::string& number) {
    std::string spans;
    bool inDigits = false;
    for (const char byte : number) {
        const bool digit = byte >= '0' && byte <= '9';
        // A span opens where digits begin and closes where they end: in A123BC only 123 is
        // wrapped. Other bytes pass through unchanged, so letters of several bytes stay whole.
        if (digit != inDigits) spans += digit ? R"(<tspan font-size="54" dx="3">)" : "</tspan>";
        spans += byte;
        inDigits = digit;
    }
    // Closes the span of a number that ends in digits. 98 is the middle of the 195 pixels, as the
    // sheet anchors text by its middle.
    return fmt::format(R"(<text x="98" y="47" font-size="41">{}{}</text>)", spans, inDigits ? "</tspan>" : "");
}

std::string RegionPrint(const std::string& region) {
    return fmt::format(R"(<text x="32" y="35" font-size="38">{}</text><text x="22" y="50" font-size="13">RUS</text>)"
                       R"(<path d="M39 45h17" stroke="#1C48B0" stroke-width="3.5"/>)"
                       R"(<path d="M39 48.5h17" stroke="#D82820" stroke-width="3.5"/>)",
                       region);
}

Shape PlateCard(float width, float x, const std::string& list) {
    // A card starts out with the first entry of its list.
    return Card({width, kHeight}).Move({x, 0, -kLift}).Paint({kSheet + "/" + list + "0"});
}

}  // namespace

Shape NumberCard() {
    // Each card is shifted by half the other's width, so that they meet without a gap: the number
    // spans -0.26 to 0.13 m and the region 0.13 to 0.26.
    return PlateCard(kNumberWidth, -kRegionWidth / 2, "numbers");
}

Shape RegionCard() {
    return PlateCard(kRegionWidth, kNumberWidth / 2, "regions");
}

void WritePlates(Job& job, const Json& lists) {
    Json numbers = Json::Object({{"name", "CarNumbers"}});
    std::string prints;
    int cell = 0;
    for (const auto& [list, entries] : lists.Members()) {
        // The ending of a list's name alone decides between the narrow print and the wide one.
        const bool regions = list.ends_with("regions");
        const Vec2 size((regions ? kRegionWidth : kNumberWidth) * kPixelsPerMetre, kPrintHeight);
        for (int i = 0; const Json& entry : entries.Items()) {
            // Cells are counted across all lists, so together they hold 32 entries at most.
            if (cell == kCells) entry.Fail("there is no room for more plates");
            // Centres the print in its cell. Cell 5 is column 1, row 1, so a number there starts
            // at 286.5, 68.
            const Vec2 corner = Vec2(cell % kColumns, cell / kColumns) * kCell + (kCell - size) / 2.0f;
            ++cell;
            prints += fmt::format(
                R"x(<g transform="translate({} {})">)x"
                R"(<rect width="{}" height="{}" fill="none" stroke="#141414" stroke-width="4"/>{}</g>)",
                corner.x, corner.y, size.x, size.y, (regions ? RegionPrint : NumberPrint)(entry.AsString()));

            // SVG measures down from the top but the texture offset up from the bottom: the print
            // at 68 gets (512 - 68 - 56) / 512, about 0.76.
            const Vec2 offset = Vec2(corner.x, kSheetSize.y - corner.y - size.y) / kSheetSize;
            const Json window = Json::Object({{"texture", kSheet}, {"scale", size / kSheetSize}, {"offset", offset}});
            const std::string material = fmt::format("{}/{}{}", kSheet, list, i++);
            job.WriteMaterial(material,
                              Json::Object({{"shader", "Lit"}, {"_MainTex", window}, {"_Emission", "#484844"}}));
            numbers["components"]["CarNumbers"][list].Push(material);
        }
    }
    // Written after the loops, once the prints of all lists are gathered.
    job.WriteSvgPicture(kSheet,
                        fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" )"
                                    R"(font-family="Roboto" font-weight="500" text-anchor="middle" fill="#141414">)"
                                    R"(<rect width="{0}" height="{1}" fill="#F0F0EC"/>{2}</svg>)",
                                    kSheetSize.x, kSheetSize.y, prints));
    job.WriteTemplate("Traffic/CarNumbers", numbers);
}

}  // namespace marvek::cars
