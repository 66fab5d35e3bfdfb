/*
 * Draws a sheet of sixteen weeds, four to a row, as one SVG picture and turns it into a bitmap.
 * WeedSheet goes through the table of kinds and gives DrawWeed the foot of each plant in its cell;
 * DrawWeed sets the stems and leaves, then calls DrawHead for the flowers. A kind's index picks
 * its table row, its cell and its random seed, so reordering the table moves pictures and heights
 * together.
 */
#include "bake/scenery/weed_pictures.h"

#include "bake/scenery/foliage_pictures.h"
#include "bake/scenery/noise_tile.h"
#include "bake/scenery/svg_drawing.h"
#include "bake/svg.h"
#include "engine/core/random.h"

namespace marvek {
namespace {

constexpr float kCell = 256;  // pixels

enum Head { kSpike, kUmbel, kDaisy };

// The height plays no part in the drawing: a weed of 0.7 m fills its cell much as one of 2.3 m
// does, and WeedHeight tells how large the cell is in life. Colours are 0xRRGGBB.
struct Weed {
    float height;  ///< m
    int stems;
    unsigned green;
    Vec2 leaf;  ///< length and width, pixels
    Head head;
    unsigned bloom;
    float bloomSize;  ///< pixels
};

// clang-format off
constexpr Weed kWeeds[kWeedKinds] = {
    // Of meadows: timothy, camomile, chicory, tansy
    {1.0f, 34, 0x6C8838, {60, 3},  kSpike, 0xB4A870, 3},
    {0.7f, 20, 0x587C34, {18, 4},  kDaisy, 0xF4F2E8, 9},
    {0.9f, 16, 0x648040, {16, 4},  kDaisy, 0x7C9CE4, 7},
    {1.0f, 16, 0x4C7430, {26, 9},  kUmbel, 0xE8C020, 12},
    // Of woods: willowherb, lupin, cow parsley, nettle
    {1.6f, 14, 0x4C7838, {30, 6},  kSpike, 0xD85CA8, 8},
    {1.0f, 11, 0x487840, {32, 9},  kSpike, 0x7060CC, 9},
    {1.3f, 12, 0x587C38, {28, 10}, kUmbel, 0xF0F0E0, 17},
    {1.1f, 18, 0x386030, {24, 13}, kSpike, 0x6C8848, 3},
    // Of dry ground: feather grass, wormwood, thistle, poppy
    {0.9f, 38, 0xA8A468, {70, 2},  kSpike, 0xE8E2C8, 4},
    {0.9f, 22, 0x8C9C80, {22, 6},  kSpike, 0xB0B490, 5},
    {1.3f, 9,  0x688058, {34, 11}, kDaisy, 0xB05CB0, 8},
    {0.7f, 14, 0x6C8840, {22, 5},  kDaisy, 0xDC3020, 10},
    // Of ditches and yards: reed mace, dock, hogweed, sunflower
    {1.9f, 16, 0x6C8C48, {95, 5},  kSpike, 0x543820, 4},
    {1.1f, 10, 0x587434, {44, 15}, kSpike, 0x8C4828, 7},
    {2.3f, 5,  0x547C34, {56, 30}, kUmbel, 0xECECD8, 30},
    {2.0f, 4,  0x4C7430, {42, 28}, kDaisy, 0xF4C018, 22},
};
// clang-format on

void DrawHead(SvgDrawing& drawing, Random& random, const Weed& weed, const Vec2& tip, const Vec2& down) {
    const float size = weed.bloomSize;
    const auto dot = [&](const Vec2& at, float radius) {
        drawing.Fill(Moved(Circle(radius, 6), at), Shaded(Rgb(weed.bloom), random.Float(0.78f, 1)));
    };
    switch (weed.head) {
        case kSpike:
            for (int i = 0; i < 36; ++i) {
                // Dots spread sideways in proportion to their distance from the tip, which makes a
                // cone. Its length grows with the bloom: 34 pixels for a size of 3, 58 for 9.
                const float along = random.Value();
                dot(tip + down * (along * (22 + 4 * size)) + Vec2(random.Float(-1, 1) * size * along, 0),
                    1.2f + 0.2f * size);
            }
            break;
        case kUmbel:
            for (int i = 0; i < 20; ++i) {
                const float aside = random.Float(-1, 1);
                // As y grows downwards, the square bends the umbel into a dome: at a size of 30
                // its rim hangs 10.5 pixels below the middle.
                const Vec2 floret = tip + Vec2(aside, 0.35f * aside * aside + random.Float(-0.12f, 0.12f)) * size;
                drawing.Line({tip + down * size, floret}, 0.8f, Rgb(weed.green));
                dot(floret, 1.5f + 0.1f * size);
            }
            break;
        case kDaisy:
            for (const Vec2& petal : Ellipse({size, 0.85f * size}, 12))
                drawing.Leaf(tip, tip + petal, 0.5f * size, Rgb(weed.bloom));
            // Blooms over 15 pixels get a large dark disc, 9.9 pixels in radius for a size of 22;
            // smaller ones get a yellow dot of fixed size. It is drawn last to cover the inner
            // ends of the petals.
            drawing.Fill(Moved(Circle(size > 15 ? 0.45f * size : 2.4f, 8), tip), Rgb(size > 15 ? 0x44301C : 0xC8A030));
            break;
    }
}

void DrawWeed(SvgDrawing& drawing, const Weed& weed, const Vec2& foot, Random random) {
    std::vector<std::pair<Vec2, Vec2>> stems;
    for (int i = 0; i < weed.stems; ++i) {
        // Each stem has its own slot between -1 and 1 and is shifted at random within it, so stems
        // neither bunch up nor stand in even steps. Outer stems lean outwards and are up to a
        // fifth shorter.
        const float aside = (i + random.Value()) / weed.stems * 2 - 1;
        const Vec2 root = foot + Vec2(36 * aside, 0);
        const Vec2 tip =
            root + Vec2(42 * aside + random.Float(-12, 12), -random.Float(140, 226) * (1 - 0.2f * aside * aside));
        const Color green = Shaded(Rgb(weed.green), random.Float(0.8f, 1.2f));
        drawing.Line({root, tip}, 1.6f + 0.06f * weed.leaf.y, green);
        for (int leaf = 0; leaf < 7; ++leaf) {
            const Vec2 node = Lerp(root, tip, 0.05f + 0.09f * leaf);
            // Leaves take turns left and right, and slender ones stand steeper: a leaf of 60 by 3
            // gets an extra 3 upwards, one of 56 by 30 just 0.28.
            const Vec2 way =
                Normalized(Vec2(leaf % 2 ? 1 : -1, -random.Float(0.2f, 1) - 0.15f * weed.leaf.x / weed.leaf.y));
            drawing.Leaf(node, node + way * weed.leaf.x, weed.leaf.y, Shaded(green, random.Float(0.85f, 1.15f)));
        }
        stems.emplace_back(tip, Normalized(root - tip));
    }
    // Heads wait until the stems and leaves are done, so that no later stem crosses a flower.
    for (const auto& [tip, down] : stems) DrawHead(drawing, random, weed, tip, down);
}

}  // namespace

Bitmap WeedSheet() {
    SvgDrawing drawing(kWeedColumns * kCell, kWeedKinds / kWeedColumns * kCell);
    for (int kind = 0; kind < kWeedKinds; ++kind) {
        // Kind 5 falls in column 1, row 1, with its foot at (384, 508), about 4 pixels above the
        // lower edge of the cell. A seed for each kind keeps a change to one weed from altering
        // the rest.
        DrawWeed(drawing, kWeeds[kind], Vec2(kind % kWeedColumns + 0.5f, kind / kWeedColumns + 0.985f) * kCell,
                 Random(kind));
    }
    return WithoutDarkRims(SvgToBitmap(drawing.Text()));
}

// `kind` must be from 0 to kWeedKinds - 1, as it indexes the table directly.
float WeedHeight(int kind) {
    return kWeeds[kind].height;
}

}  // namespace marvek
