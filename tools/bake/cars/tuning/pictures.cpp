/*
 * Makes the pictures that stand for tuning parts and wheel sets. A part's picture comes from one
 * shared SVG sheet by text replacement, one job for each row of the parts table. A wheel's picture
 * is ray cast from the mesh of BuildWheelModel, so it follows the sizes and colour in the row;
 * WheelPicture returns the bitmap and leaves the writing to its caller.
 */
#include "bake/cars/tuning/pictures.h"

#include "bake/cars/wheel_model.h"
#include "bake/mesh/ray_caster.h"
#include "bake/recipe.h"
#include "engine/core/text.h"

/// What the shop shows of parts and wheels.
namespace marvek::cars {
namespace {

constexpr int kPixels = 192;

/// The sheet holds a group for each family, and draws the one that stands for FAMILY with ACCENT as its colour.
void BakePartPicture(Job& job, const std::string& code, Row part) {
    const std::string sheet = job.Read("tables/part_pictures.svg");
    if (!Contains(sheet, "id=\"" + part.Text("picture") + "\"")) part["picture"]->Fail("there is no such picture");
    const std::string accent = part.Has("accent") ? part.Text("accent") : "#D8382A";
    job.WriteSvgPicture("GUI/Upgrades/" + code,
                        ReplaceAll(ReplaceAll(sheet, "FAMILY", part.Text("picture")), "ACCENT", accent));
}

}  // namespace

Bitmap WheelPicture(Row set) {
    // Two rays each way for a pixel, 384 for 192, so that shrinking the picture smooths its edges.
    constexpr int kRays = 2 * kPixels;
    WheelModel model = BuildWheelModel(set);
    Shape wheel = model.tyre + model.rim.Tint(set["colour"]->AsColor());
    // The model's face looks along +x. A turn of 90 degrees would point it straight at the rays'
    // start at z = -1; 70 leaves it 20 degrees aside.
    const RayCaster caster(wheel.Turn(0, 70, 0));
    const float half = 1.06f * set("radius");
    const Vec3 toLight = Normalized(Vec3(-0.35f, 0.6f, -0.72f));

    Bitmap picture(kRays, kRays);
    for (int y = 0; y < kRays; ++y) {
        for (int x = 0; x < kRays; ++x) {
            const Vec2 place = (Vec2(x, y) * (2.0f / kRays) - 1.0f) * half;
            const auto hit = caster.Cast({{place, -1}, kForward});
            if (!hit) continue;
            const Color paint = wheel.vertices[wheel.triangles[hit->triangle].corners[0]].color;
            const float light = 0.5f + 0.62f * std::max(Dot(hit->normal, toLight), 0.0f);
            picture.Set(x, y, ToColor32(paint * Color(light, light, light)));
        }
    }
    return picture.Resized(kPixels, kPixels);
}

RECIPE(PartPictures) {
    for (const Json::Member& part : plan.Table("parts").Members()) {
        // The job keeps a reference into the plan's table, which must therefore outlive the job.
        plan.Add(part.key, [&part](Job& job) { BakePartPicture(job, part.key, part.value); });
    }
}

}  // namespace marvek::cars
