/*
 * Turns the "paints" table into body materials, sample pictures, shelves of styles and colour
 * pickers, and adds two spray sounds. WriteMaterial and WriteList meet only through names: a shelf
 * points at the sample path that the materials job writes. A paint on a list therefore needs its
 * "EN" text, without which no sample is drawn, and its "RU" text too.
 */
#include "bake/recipe.h"
#include "bake/sound/sound_recipe.h"
#include "bake/sound/sources.h"
#include "engine/assets/bitmap.h"
#include "engine/core/text.h"

/// The paints, and the pictures and sounds of the shop that sells them.
namespace marvek {
namespace {

constexpr int kSampleSize = 112;  // pixels
constexpr int kSquareSize = 128;
constexpr int kStripWidth = 512, kStripHeight = 56;

/// `colorAt` is asked for each pixel's middle, 0..1 across and up.
Bitmap Picture(int width, int height, auto colorAt) {
    Bitmap picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.Set(x, y, ToColor32(colorAt(Vec2(x + 0.5f, y + 0.5f) / Vec2(width, height))));
    }
    return picture;
}

/// A point of a ball in this paint, in a photographer's light: a sketch of what the shaders do.
Color SampleColor(const std::string& name, const Json& paint, const Vec3& normal) {
    const std::string& shader = paint.At("shader").AsString();
    const auto color = [&](int index) { return paint.At("colors").Items().at(index).AsColor(); };
    const bool dull = Contains(name, "Matte") || Contains(name, "ShMat"), shifts = shader == "Colorshift";
    const float lit = Clamp01(Dot(normal, Normalized(Vec3(-0.35f, 0.5f, 0.8f))));

    Color pigment =
        color(0) * (0.45f + 0.55f * lit) + color(1) * (std::pow(lit, 5.0f) * (shader == "Candy" ? 0.9f : 0.5f));
    // Here the colours change with normal.z, which tells how far the point faces the viewer, and
    // the light only dims them. The weight of color(1) passes 1 at about z = 0.73, and that of
    // color(0) passes 0 at 0.76 and 1 at 0.96.
    if (shifts)
        pigment =
            Lerp(Lerp(color(2), color(1), normal.z * 2.2f - 0.6f), color(0), normal.z * 5 - 3.8f) * (0.6f + 0.4f * lit);
    if (shader == "Glass") {
        // The signs of x and y split the ball into four quarters, light and dark in turn, as a
        // backdrop. The alpha of color(2) sets how much the glass's own colour covers it.
        const bool light = (normal.x > 0) == (normal.y > 0);
        pigment = Lerp(light ? Color{0.8f, 0.83f, 0.86f} : Color{0.55f, 0.58f, 0.62f}, color(0), color(2).a);
    }

    // A mirrored horizon, a little below the ball's middle. The factor 30 makes it a sharp line,
    // while 1.2 smears it over a dull ball: its centre gets 0.5 + 0.15 * 1.2 = 0.68 of the sky.
    const float sky = Clamp01(0.5f + (normal.y + 0.15f * normal.z) * (dull ? 1.2f : 30));
    const Color around = Contains(name, "Duo") ? Lerp({1, 0.2f, 0.65f}, {0.1f, 0.8f, 1}, sky)
                                               : kWhite * Lerp(0.25f - 0.3f * normal.y, 1.25f - 0.5f * normal.y, sky);
    // Colorshift spends its first three colours on the pigment, so its plating comes fourth.
    const Color plating = color(shifts ? 3 : 2);
    // The brighter the plating, the less pigment shows. Where mirrors is 0.25, the pigment keeps
    // 0.75 and the reflection gets 0.5 * 1.1 = 0.55.
    const float mirrors = SrgbToLinear(ToHsv(plating).value);
    const float glint = dull ? 0.12f * std::pow(lit, 6.0f) : Clamp01((lit - 0.975f) * 70) * 0.85f;
    return pigment * (1 - mirrors) + around * plating * std::sqrt(mirrors) * 1.1f + kWhite * glint;
}

Bitmap Sample(const std::string& name, const Json& paint) {
    return Picture(kSampleSize, kSampleSize, [&](const Vec2& place) {
        // The picture spans ±1.03 for a ball of radius 1, which leaves a thin margin around it.
        const Vec2 across = (place - 0.5f) * 2.06f;
        // Outside the ball the root's argument would be negative, so it is clamped to 0; the alpha
        // below hides those pixels and softens about one pixel of the rim.
        const Vec3 normal(across, std::sqrt(Clamp01(1 - Dot(across, across))));
        return SampleColor(name, paint, normal).WithAlpha(Clamp01((1 - Length(across)) * kSampleSize / 2));
    });
}

void WriteMaterial(Job& job, const std::string& name, const Json& paint, const Json& shaders) {
    const std::string& shader = paint.At("shader").AsString();
    const Json::ItemList& properties = shaders.At(shader).Items();
    // Colours pair with the shader's property names by position, so their order in the table
    // matters.
    const Json::ItemList& colors = paint.At("colors").Items(properties.size());
    Json material = Json::Object({{"shader", "Paint/" + shader}});
    for (std::size_t i = 0; i < colors.size(); ++i) material[properties[i].AsString()] = colors[i];
    job.WriteMaterial("Materials/Body/" + name, material);
    if (paint.Find("EN")) job.WritePicture("Garage/Paint/Samples/" + name, Sample(name, paint));
}

void WriteList(Job& job, const Json::Member& list, const Json& materials) {
    Json shelf = Json::Object({{"template", "Garage/Paint/Shelf"}, {"name", "styles" + list.key}});
    for (const Json& style : list.value.Items()) {
        const std::string& name = style.AsString();
        const Json with = Json::Object({{"command", "Shader:" + name},
                                        {"sample", "Garage/Paint/Samples/" + name},
                                        {"EN", materials.At(name).At("EN")},
                                        {"RU", materials.At(name).At("RU")}});
        shelf["overrides"]["Viewport/Content"]["children"].Push(
            Json::Object({{"name", name}, {"template", "Garage/Paint/Style"}, {"with", with}}));
    }
    job.WriteTemplate("Garage/Paint/Shelves/" + list.key, shelf);
}

/// Opaque, but for rounded corners.
float Rounded(const Vec2& place, const Vec2& size, float radius) {
    // Measured in pixels, this is how far a point lies inside a corner's square, and 0 away from
    // the edges. On the 512 by 56 strip with radius 14, the corner pixel gets 13.5 both ways, a
    // length of 19.1, and so alpha 0.
    const Vec2 beyond = glm::max(glm::abs(place - 0.5f) * size - size / 2.0f + radius, 0.0f);
    return Clamp01(radius + 0.5f - Length(beyond));
}

void WritePickers(Job& job) {
    // Red holds the place across and green the place up.
    job.WritePicture("Garage/Paint/Square", Picture(kSquareSize, kSquareSize, [](const Vec2& place) {
                         return Color{place.x, place.y, 0};
                     }));
    job.WritePicture("Garage/Paint/Hues", Picture(kStripWidth, kStripHeight, [](const Vec2& place) {
                         return ToColor(Hsv{place.x, 1, 1}).WithAlpha(Rounded(place, {kStripWidth, kStripHeight}, 14));
                     }));
}

/// A valve clicks open, and air and paint rush out.
sound::Signal Spray(float seconds, int seed) {
    using namespace sound;
    const Span span = Once(seconds);
    const Signal rush = Band(span, 3200, 11000, seed) + Band(span, 700, 2600, seed + 1) * 0.3f;
    const Signal valve = Ring(2300, 0.005f) * 2.5f;
    // The valve is added after the fades, so that its click isn't softened by the 0.03 s fade in.
    // The peak is set last, on the finished mix.
    return ((rush * Wander(span, 14, 0.18f, seed + 2)).Faded(0.03f, seconds * 0.45f) + valve).AtPeak(0.45f);
}

}  // namespace

RECIPE(Paints) {
    const Json& table = plan.Table("paints");
    plan.Add("materials", [&table](Job& job) {
        for (const auto& [name, paint] : table.At("materials").Members())
            WriteMaterial(job, name, paint, table.At("shaders"));
    });
    plan.Add("shop", [&table](Job& job) {
        for (const Json::Member& list : table.At("lists").Members()) WriteList(job, list, table.At("materials"));
        WritePickers(job);
    });
    sound::AddSound(plan, "Effects/Sounds/spray1", [] { return Spray(0.8f, 1); });
    // A spray uses its seed and the next two, so seeds 1 and 5 share no noise.
    sound::AddSound(plan, "Effects/Sounds/spray2", [] { return Spray(1.1f, 5); });
}

}  // namespace marvek
