/*
 * Paints the ground's pictures and registers the jobs that write them. Grain gives a speckled
 * base, on which WithStones strews pebbles and Grass draws blades; both go through SetWrapped, so
 * what crosses an edge comes back in on the other side. Cracks and slab joints are vector drawings
 * on mid grey instead. The seeds are fixed, so a picture keeps its pattern from run to run.
 */
#include "bake/recipe.h"
#include "bake/scenery/noise_tile.h"
#include "bake/scenery/svg_drawing.h"
#include "engine/core/geometry.h"
#include "engine/core/random.h"

// A ground's own picture holds only its grain, which is too fine to be seen repeating. The shader "Ground" adds what
// is larger from "Patches" and from a picture of wear.
namespace marvek {
namespace {

constexpr int kGrainSize = 512;
constexpr int kWearSize = 1024;

/// Sets a pixel of a picture that repeats.
void SetWrapped(Bitmap& picture, const Vec2& at, const Color& color) {
    // The masks wrap only if both sides are powers of two: for 512, 515 & 511 = 3 and -1 & 511 =
    // 511.
    picture.Set(FloorToInt(at.x) & (picture.Width() - 1), FloorToInt(at.y) & (picture.Height() - 1), ToColor32(color));
}

Bitmap Grain(const Color& color, float mottle, float speckle, int seed) {
    const NoiseTile noise(kGrainSize, 16, 5, seed, 0.85f);
    Random random(seed);
    return PaintPicture(kGrainSize, kGrainSize, [&](Vec2 uv) {
        return Shaded(color, 1 + mottle * (noise.At(uv) - 0.5f) + speckle * (random.Value() - 0.5f));
    });
}

/// Strews round stones of up to `radius` pixels, each darker towards its rim.
Bitmap WithStones(Bitmap picture, int count, float radius, const Color& dark, const Color& light) {
    // The count doubles as the seed, so changing it moves the stones about instead of adding a
    // few.
    Random random(count);
    for (; count > 0; --count) {
        // Centres fall in a circle 20000 pixels across, which is folded onto the picture many
        // times over, so its round edge leaves no trace in the spread.
        const Vec2 center = (random.InUnitCircle() + 1.0f) * 10000.0f;
        // Squaring favours small stones: 0.5 gives 0.35 + 0.65 * 0.25, about 0.51 of the radius.
        const float size = Lerp(0.35f, 1, Square(random.Value())) * radius;
        const Color color = Lerp(dark, light, random.Value());
        for (float y = -size; y <= size; ++y) {
            for (float x = -size; x <= size; ++x) {
                const float out = Length(Vec2(x, y)) / size;
                if (out <= 1) SetWrapped(picture, center + Vec2(x, y), Shaded(color, 1.05f - 0.3f * out * out));
            }
        }
    }
    return picture;
}

Bitmap Grass() {
    constexpr int kBlades = 42000;
    Bitmap picture = Grain(Rgb(0x3E4E24), 0.6f, 0.2f, 2);
    const NoiseTile clumps(256, 16, 3, 8, 0.7f);
    Random random(3);
    for (int i = 0; i < kBlades; ++i) {
        const Vec2 root = (random.InUnitCircle() + 1.0f) * 10000.0f;
        const Vec2 way = Normalized(random.InUnitCircle());
        const Color green = Lerp(Rgb(0x587430), Rgb(0x8C9A4C), Square(random.Value()));
        // Read once at the root, so a whole blade shares the light of its clump; the factor below
        // then brightens it from 0.8 at the root to nearly 1.15 at the tip.
        const float light = 0.62f + 0.7f * clumps.At(root / static_cast<float>(kGrainSize));
        const int length = random.Int(5, 14);
        for (int step = 0; step < length; ++step) {
            SetWrapped(picture, root + way * static_cast<float>(step),
                       Shaded(green, light * (0.8f + 0.35f * step / length)));
        }
    }
    return picture;
}

Bitmap Patches() {
    const NoiseTile broad(256, 4, 6, 21, 0.6f), other(256, 6, 5, 22, 0.6f), fine(256, 16, 4, 23, 0.75f);
    return PaintPicture(256, 256, [&](Vec2 uv) { return Color{broad.At(uv), other.At(uv), fine.At(uv)}; });
}

void DrawCrack(SvgDrawing& drawing, Random& random, Vec2 at, float heading, int steps, float width) {
    Contour crack{at};
    for (; steps > 0; --steps) {
        // Strays from the fixed heading, not from the last angle, so the crack wanders but keeps
        // its course.
        const float angle = heading + random.Float(-0.9f, 0.9f);
        crack.push_back(at += Vec2(std::cos(angle), std::sin(angle)) * 6.0f);
        // The branch starts from a copy of the place and gets half the steps left, so the
        // recursion ends: 40, 20, 10 and so on.
        if (random.Chance(0.05f)) DrawCrack(drawing, random, at, angle + 1, steps / 2, width * 0.7f);
    }
    drawing.Line(crack, width * 4, kBlack.WithAlpha(0.08f));
    drawing.Line(crack, width, kBlack.WithAlpha(0.5f));
}

/// Wear multiplies the ground's colour, and mid grey leaves it as it is.
SvgDrawing Cracked(int cracks, int seed) {
    SvgDrawing drawing(kWearSize, kWearSize);
    drawing.Fill(Moved(Rectangle(Vec2(kWearSize)), Vec2(kWearSize / 2)), Rgb(0x808080));
    Random random(seed);
    for (; cracks > 0; --cracks) {
        const Vec2 start = Vec2(kWearSize / 2) + random.InUnitCircle() * (0.45f * kWearSize);
        const float heading = kPi / 2 * random.Int(0, 4);
        DrawCrack(drawing, random, start, heading, random.Int(12, 44), 1.3f);
    }
    return drawing;
}

SvgDrawing AsphaltWear() {
    SvgDrawing drawing = Cracked(16, 4);
    // Rectangle lies around the origin, so a repair's position here is its middle, not its corner.
    for (const Rect& repair : {Rect{{200, 260}, {60, 150}}, {{730, 640}, {84, 56}}, {{420, 860}, {40, 90}}}) {
        drawing.Fill(Moved(Rectangle(repair.size), repair.position), kBlack.WithAlpha(0.13f));
    }
    return drawing;
}

SvgDrawing Slabs() {
    constexpr int kAcross = 8, kAlong = 4;
    const Vec2 slab(kWearSize / kAcross, kWearSize / kAlong);
    SvgDrawing drawing = Cracked(14, 6);
    Random random(5);
    for (int i = 0; i < kAcross * kAlong; ++i) {
        Contour outline = Moved(Rectangle(slab), (Vec2(i % kAcross, i / kAcross) + 0.5f) * slab);
        drawing.Fill(outline, (i % 3 ? kBlack : kWhite).WithAlpha(random.Float(0, 0.07f)));
        // Repeating the first point closes the outline; without it one side would have no joint.
        outline.push_back(outline.front());
        drawing.Line(outline, 7, kBlack.WithAlpha(0.04f));
        drawing.Line(outline, 1.6f, kBlack.WithAlpha(0.4f));
    }
    return drawing;
}

}  // namespace

RECIPE(GroundTextures) {
    const std::pair<std::string, Bitmap (*)()> grains[] = {
        {"Asphalt",
         [] { return WithStones(Grain(Rgb(0x59595B), 0.16f, 0.26f, 1), 9000, 1.6f, Rgb(0x48484A), Rgb(0x8E8C88)); }},
        {"Concrete", [] { return Grain(Rgb(0x94918A), 0.16f, 0.13f, 4); }},
        {"Gravel",
         [] { return WithStones(Grain(Rgb(0x68645C), 0.3f, 0.25f, 5), 12000, 5, Rgb(0x66645E), Rgb(0xB4B0A6)); }},
        {"Sand", [] { return Grain(Rgb(0xBCA478), 0.24f, 0.12f, 6); }},
        {"Dirt",
         [] { return WithStones(Grain(Rgb(0x76664E), 0.36f, 0.16f, 7), 900, 4, Rgb(0x66543E), Rgb(0x9C8C74)); }},
        {"Grass", Grass},
    };
    for (const auto& [name, paint] : grains) {
        // Both are copied into the job, which then does not depend on this function's array; the
        // painting itself waits until the job runs.
        plan.Add(name, [name, paint](Job& job) { job.WritePicture("Scenery/Ground/" + name, paint()); });
    }
    plan.Add("Wear", [](Job& job) {
        job.WritePicture("Scenery/Ground/Patches", Patches());
        job.WriteSvgPicture("Scenery/Ground/Cracks", AsphaltWear().Text());
        job.WriteSvgPicture("Scenery/Ground/Slabs", Slabs().Text());
        // These hold numbers, not colours: read as sRGB, mid grey would come out well below one
        // half.
        for (const std::string name : {"Patches", "Cracks", "Slabs"}) {
            job.Write("Scenery/Ground/" + name + ".texture.json", R"({"srgb": false})");
        }
    });
}

}  // namespace marvek
