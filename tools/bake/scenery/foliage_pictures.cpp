/*
 * Makes the pictures for plants: leaves, needles and blades drawn as SVG and turned into bitmaps,
 * bark painted from noise, and small portraits rendered from a plant's mesh. Random numbers start
 * from fixed seeds, so the order of the draws decides the picture. Pictures with transparent parts
 * end in the same step, which recolours their faint pixels.
 */
#include "bake/scenery/foliage_pictures.h"

#include "bake/scenery/noise_tile.h"
#include "bake/scenery/svg_drawing.h"
#include "bake/svg.h"
#include "engine/core/random.h"

namespace marvek {
namespace {

// Picture coordinates have y down, hence the minus: 0 points up, 90 right and 180 down.
Vec2 Heading(float degreesFromUp) {
    return {std::sin(degreesFromUp * kDegToRad), -std::cos(degreesFromUp * kDegToRad)};
}

void DrawNeedles(SvgDrawing& drawing, Random& random, const Vec2& from, float heading, float length, float light) {
    for (float along = 0; along < length; along += 2.2f) {
        // Needles grow lighter from the foot of the twig, with 0.3 of the light, to its tip with
        // nearly all of it.
        const Color green =
            Lerp(Rgb(0x1A3020), Rgb(0x5E7C42), light * (0.3f + 0.7f * along / length) + random.Float(-0.25f, 0.2f));
        const Vec2 at = from + Heading(heading) * along;
        for (const float side : {-40.0f, 40.0f}) {
            drawing.Leaf(at, at + Heading(heading + side + random.Float(-14, 14)) * 11.0f, 3, green);
        }
    }
}

}  // namespace

Bitmap WithoutDarkRims(Bitmap picture) {
    Color sum = kClear;
    for (const Color32& pixel : picture.Pixels()) {
        // Opaque pixels have an alpha of 1 as colours, so the summed alpha is their count and the
        // divisor for the mean. The picture needs at least one such pixel.
        if (pixel.a == 255) sum = sum + ToColor(pixel);
    }
    const Color32 mean = ToColor32(sum * (1 / sum.a));
    for (Color32& pixel : picture.Pixels()) {
        // Filtering mixes in the colour of pixels that are barely visible, which would put a dark
        // edge round the leaves. Alpha is kept, so the outline stays the same.
        if (pixel.a < 64) pixel = {mean.r, mean.g, mean.b, pixel.a};
    }
    return picture;
}

Bitmap BirchSprays() {
    constexpr int kTwigs = 44;
    SvgDrawing drawing(512, 512);
    Random random(7);
    for (int twig = 0; twig < kTwigs; ++twig) {
        Vec2 at = Vec2(256, 200) + random.InUnitCircle() * Vec2(185, 175);
        // Twigs hang down and fan outwards: one that starts 100 left of the middle heads for 210,
        // down and to the left, before the random part.
        float heading = 180 - (at.x - 256) * 0.3f + random.Float(-35, 35);
        const float light = 0.62f + 0.5f * twig / kTwigs;
        for (int node = random.Int(6, 11); node > 0; --node) {
            // The heading itself is changed here, so the twig droops a little more at each node:
            // 210 becomes 205.2.
            const Vec2 next = at + Heading(heading = Lerp(heading, 180, 0.16f)) * 12.0f;
            drawing.Line({at, next}, 1.4f, Rgb(0x40382A));
            at = next;
            for (const float side : {-1.0f, 1.0f}) {
                const Vec2 way = Heading(heading + side * random.Float(20, 100));
                const Color green = Lerp(Rgb(0x486E2C), Rgb(0x9CB456), random.Value());
                drawing.Leaf(at + way * 3.0f, at + way * random.Float(17, 24), 13, Shaded(green, light));
            }
        }
    }
    return WithoutDarkRims(SvgToBitmap(drawing.Text()));
}

Bitmap BirchBark() {
    const NoiseTile scars(128, 8, 4, 9, 0.65f);
    return PaintPicture(64, 256, [&](Vec2 uv) {
        // Squeezing the noise in height and stretching it in width turns its spots into marks that
        // lie across the trunk.
        const float dark = Ramp(0.6f, 0.68f, scars.At({uv.x * 0.25f, uv.y * 2})) +
                           0.3f * Ramp(0.55f, 0.7f, scars.At({uv.x, uv.y * 7}));
        return Lerp(Rgb(0xE4E0D6), Rgb(0x302C28), dark);
    });
}

Bitmap FirBough() {
    SvgDrawing drawing(256, 256);
    Random random(8);
    drawing.Fill({{128, 256}, {72, 170}, {128, 50}, {184, 170}}, Rgb(0x182A1C));
    for (float y = 244; y > 24; y -= 14) {
        // The reach is greatest at y = 190, where both terms are 1, and shrinks towards the tip
        // and the foot.
        const float reach = 128 * std::min(y / 190, (300 - y) / 110);
        for (const float side : {-1.0f, 1.0f}) {
            const float heading = side * random.Float(42, 58), length = reach * random.Float(0.8f, 1.1f);
            DrawNeedles(drawing, random, {128, y}, heading, length, random.Float(0.5f, 1));
        }
    }
    DrawNeedles(drawing, random, {128, 250}, 0, 236, 0.9f);
    return WithoutDarkRims(SvgToBitmap(drawing.Text()));
}

Bitmap GrassBlades(bool inFlower) {
    constexpr int kBlades = 95, kFlowers = 26;
    SvgDrawing drawing(256, 128);
    Random random(9);
    for (int i = 0; i < kBlades; ++i) {
        const float aside = random.Float(-1, 1), height = random.Float(40, 122) * (1 - 0.5f * aside * aside);
        // Roots lie 8 below the picture's edge, so the blades are cut off by it and show no
        // pointed lower ends.
        const Vec2 root(128 + 92 * aside, 136);
        const Vec2 tip = root + Heading(22 * aside + random.Float(-18, 18)) * height;
        drawing.Leaf(root, tip, 3.2f, Lerp(Rgb(0x506C2C), Rgb(0x8C9650), Square(random.Value())));
    }
    // Flowers come after the blades, so the grass is the same with or without them.
    for (int i = 0; inFlower && i < kFlowers; ++i) {
        const Vec2 head = Vec2(128, 44) + random.InUnitCircle() * Vec2(104, 36);
        drawing.Line({head, {Lerp(head.x, 128, 0.25f), 128}}, 1.6f, Rgb(0x5A7430));
        drawing.Fill(Moved(Ellipse({5, 3.6f}, 8), head), Rgb(i % 3 ? 0xE4F0E0 : 0xECC838));
    }
    return WithoutDarkRims(SvgToBitmap(drawing.Text()));
}

Bitmap Portrait(const Shape& plant, const Rect& frame, const std::vector<const Bitmap*>& pictures) {
    constexpr int kWidth = 128, kHeight = 256;
    Bitmap portrait(kWidth, kHeight);
    std::vector<float> depths(kWidth * kHeight, kInfinity);
    const auto area = [](const Vec2& u, const Vec2& v) { return u.x * v.y - u.y * v.x; };
    const auto pixelOf = [&](const Shape::Vertex& vertex) {
        return (Vec2(vertex.position) - frame.position) / frame.size * Vec2(kWidth, kHeight);
    };
    for (const auto& [corners, slot] : plant.triangles) {
        const Shape::Vertex &a = plant.vertices[corners[0]], &b = plant.vertices[corners[1]],
                            &c = plant.vertices[corners[2]];
        const Vec2 pa = pixelOf(a), pb = pixelOf(b), pc = pixelOf(c);
        const Vec2 low = glm::min(pa, glm::min(pb, pc)), high = glm::max(pa, glm::max(pb, pc));
        for (int y = FloorToInt(low.y); y <= high.y; ++y) {
            for (int x = FloorToInt(low.x); x <= high.x; ++x) {
                const Vec2 offset = Vec2(x, y) + 0.5f - pc;
                // Both areas change sign with the winding, so their ratio does not, and triangles
                // are drawn from either side.
                const float wa = area(offset, pb - pc) / area(pa - pc, pb - pc),
                            wb = area(pa - pc, offset) / area(pa - pc, pb - pc);
                const float wc = 1 - wa - wb;
                // A triangle seen edge-on divides by zero. Written as a negated test, this also
                // drops the resulting NaN.
                if (!(wa >= 0 && wb >= 0 && wc >= 0) || !portrait.Contains(x, y)) continue;
                const float depth = a.position.z * wa + b.position.z * wb + c.position.z * wc;
                const Color seen = pictures[slot]->Sample(glm::fract(a.uv * wa + b.uv * wb + c.uv * wc));
                // Clear parts of a leaf are skipped before the depth is stored, or they would hide
                // what lies behind. Smaller z is nearer.
                if (seen.a < 0.5f || depth > depths[y * kWidth + x]) continue;
                depths[y * kWidth + x] = depth;
                portrait.Set(x, y, ToColor32((seen * (a.color * wa + b.color * wb + c.color * wc)).WithAlpha(1)));
            }
        }
    }
    return WithoutDarkRims(portrait);
}

}  // namespace marvek
