/*
 * Paints a panorama of sky, skyline and ground for each row of the "cubemaps" table and writes it
 * as a PNG. A job first fills its row from its bases, then Panorama asks Seen for the colour in
 * each pixel's direction. The jobs hold references into the table, which must outlive them.
 */
#include "bake/recipe.h"
#include "engine/assets/bitmap.h"
#include "engine/core/curve.h"
#include "engine/core/random.h"
#include "engine/core/rotation.h"

namespace marvek {
namespace {

// The height is half of this, so a pixel is 360 / 512, about 0.7 degrees, both ways.
constexpr int kWidth = 512;
constexpr int kBlurredWidth = 32;

/// 0 on one side of an edge and 1 on the other, within about a degree.
float Beyond(float degrees) {
    return Clamp01(0.5f + degrees);
}

Color Shade(const Json& stops, float degrees) {
    const Json::ItemList& colors = stops.Items(3);
    return Gradient{{{0, colors[0].AsColor()}, {22, colors[1].AsColor()}, {80, colors[2].AsColor()}}}.Evaluate(degrees);
}

float SkylineHeight(const Json& place, float bearing) {
    constexpr float kBlockWidth = 12;  // degrees
    const bool blocks = place.Find("blocks");
    // Noise is read at a point on a circle, so the skyline meets itself at ±180 degrees. With
    // blocks, all bearings within 12 degrees share one point and get a flat roof: 17 becomes 12,
    // and -5 becomes -12.
    const Vec3 around = Euler(0, blocks ? std::floor(bearing / kBlockWidth) * kBlockWidth : bearing, 0) * kForward;
    return place.At("height").AsFloat() * Clamp01(2.6f * FractalNoise(around.x * 3, around.z * 3, 4) - 0.7f);
}

// Layers are laid from back to front, so the skyline can hide lamps and clouds, and the ground
// hides all below the horizon.
Color Seen(const Json& place, float bearing, float elevation, float skyline) {
    Color sky = Shade(place.At("sky"), elevation);
    if (const Json* clouds = place.Find("clouds"); clouds && elevation > 0) {
        const Vec3 way = Euler(-elevation, bearing, 0) * kForward;
        // Projects the view onto a flat layer of cloud, which shrinks the clouds towards the
        // horizon. The 0.25 keeps the divisor above zero there.
        const Vec3 overhead = way * (1.3f / (way.y + 0.25f));
        sky = Lerp(sky, kWhite, clouds->AsFloat() * Clamp01(7 * (FractalNoise(overhead.x, overhead.z, 4) - 0.52f)));
    }
    if (const Json* lamps = place.Find("lamps")) {
        for (const Json& lamp : lamps->Items()) {
            const Vec4 box = lamp.AsVec4();
            // Wraps the difference, so that bearings 170 and -170 are 20 degrees apart and not
            // 340.
            const float aside = std::abs(Repeat(bearing - box.x + 180, 360) - 180), above = std::abs(elevation - box.y);
            sky = Lerp(sky, kWhite, Beyond((box.z / 2 - aside) / 6) * Beyond((box.w / 2 - above) / 2));
        }
    }
    const Color upper = Lerp(place.At("skyline").AsColor(), sky, Beyond(elevation - skyline));
    return Lerp(Shade(place.At("ground"), -elevation), upper, Beyond(elevation));
}

Bitmap Panorama(const Json& place) {
    Bitmap picture(kWidth, kWidth / 2);
    for (int x = 0; x < picture.Width(); ++x) {
        const float bearing = (x + 0.5f) / kWidth * 360 - 180, skyline = SkylineHeight(place, bearing);
        for (int y = 0; y < picture.Height(); ++y) {
            picture.Set(x, y, ToColor32(Seen(place, bearing, (y + 0.5f) / kWidth * 360 - 90, skyline)));
        }
    }
    return picture;
}

// The row's own values win over its base's. Bases may have bases, but a circle of them would never
// end.
Json WithBases(const Json& table, const Json& row) {
    const Json* base = row.Find("base");
    if (!base) return row;
    Json whole = WithBases(table, table.At(base->AsString()));
    whole.Merge(row);
    return whole;
}

}  // namespace

RECIPE(Cubemaps) {
    const Json& table = plan.Table("cubemaps");
    for (const Json::Member& place : table.Members()) {
        plan.Add(place.key, [&table, &place](Job& job) {
            const Bitmap picture = Panorama(WithBases(table, place.value));
            const std::string png = picture.EncodePng();
            job.Write("Cubemaps/" + place.key + ".png", png);
            // "also" and "low" are read from the row itself, so they aren't inherited from a base.
            if (const Json* names = place.value.Find("also")) {
                for (const Json& name : names->Items()) job.Write("Cubemaps/" + name.AsString() + ".png", png);
            }
            if (!place.value.Find("low")) return;
            job.WritePicture("Cubemaps/" + place.key + "_low", picture.Resized(kBlurredWidth, kBlurredWidth / 2));
        });
    }
}

}  // namespace marvek
