/*
 * Turns each row of the table of skies into pictures, and all rows together into one sky template
 * with its sphere. WritePictures paints the panorama once and derives both mirrored surroundings
 * from it, while Sample describes the same row to the template. The painter, the sphere and the
 * samples all use the mapping of SkyDirection and SkyUv, so a change there moves the picture, the
 * mesh and the sun together.
 */
#include "bake/mesh/model.h"
#include "bake/scenery/sky_painter.h"

namespace marvek {
namespace {

constexpr int kPictureWidth = 3072, kPictureHeight = 448;
constexpr int kCubeWidth = 512, kMatteCubeWidth = 32;  // of their panoramas
constexpr float kSphereRadius = 900;                   // m

/// Rows of a grid from `from` to `to`.
std::vector<float> Steps(float from, float to, int count) {
    // Both ends are included, so `count` steps give `count` + 1 values.
    std::vector<float> steps;
    for (int i = 0; i <= count; ++i) steps.push_back(Lerp(from, to, static_cast<float>(i) / count));
    return steps;
}

Shape SkySphere() {
    // The seam has two columns, u = 0 and u = 1, in the same place; sharing one would squeeze the
    // whole picture backwards into the last strip.
    const std::vector<float> around = Steps(0, 1, 48);
    const auto band = [&](const std::vector<float>& rows, const std::string& material) {
        Shape shape;
        const auto columns = static_cast<std::uint32_t>(around.size());
        for (const float v : rows) {
            for (const float u : around) {
                const Vec3 direction = SkyDirection({u, v});
                const std::uint32_t last = shape.AddVertex({direction * kSphereRadius, -direction, {u, v}});
                // The first column and the first row have no neighbours behind them to form a
                // square with.
                if (u == around.front() || v == rows.front()) continue;
                shape.AddTriangle(last - columns - 1, last - 1, last);
                shape.AddTriangle(last - columns - 1, last, last - columns);
            }
        }
        return shape.Paint({material});
    };
    // The floor needs only two rows, since v = -1 is straight down and v = 0 is the horizon.
    return band(Steps(0, 1, 14), "World/SkyDome") + band({-1, 0}, "World/SkyFloor");
}

/// What a car mirrors: the sky over a ragged line of woods and dark ground.
Bitmap Surroundings(const Bitmap& sky, const Json& row) {
    const Bitmap small = sky.Resized(kCubeWidth, kCubeWidth / 4);
    const Color ambient = row.At("ambient").AsColor();
    const Color woods = Lerp(ambient * Rgb(0x50644A), row.At("fog").AsColor(), 0.2f);
    const NoiseTile treetops(256, 8, 5, 1, 0.7f);
    return PaintPicture(kCubeWidth, kCubeWidth / 2, [&](Vec2 uv) {
        const float degreesUp = (uv.y - 0.5f) * 180;
        // This panorama is even in degrees from nadir to zenith, unlike the sky's picture, so each
        // direction has to be looked up through SkyUv.
        const Vec3 direction = Euler(-degreesUp, (uv.x - 0.5f) * 360, 0) * kForward;
        const Color land = Lerp(woods, ambient * Rgb(0x86827A), Ramp(0, -8, degreesUp));
        // In degrees: noise of 0.5 puts the treetops 2.5 degrees up. One row of a tile is read
        // exactly once round, so the line meets itself at the seam.
        const float skyline = 7 * treetops.At({uv.x, 0.3f}) - 1;
        return Lerp(land, small.Sample(SkyUv(direction)), Ramp(skyline - 0.6f, skyline + 0.6f, degreesUp)).WithAlpha(1);
    });
}

void WritePictures(Job& job, const Json& row) {
    const std::string& name = row.At("name").AsString();
    const SkyPainter painter(row);
    const Bitmap sky =
        PaintPicture(kPictureWidth, kPictureHeight, [&](Vec2 uv) { return painter.At(SkyDirection(uv)); });
    job.WritePicture("Textures/Sky/" + name, sky);
    job.Write("Textures/Sky/" + name + ".texture.json", R"({"mipmaps": false, "wrap": "Clamp"})");

    Bitmap opaque = sky;
    // The sky's alpha tells where it is clear, not how solid it is, and would be out of place in a
    // mirrored picture.
    for (Color32& pixel : opaque.Pixels()) pixel.a = 255;
    const Bitmap surroundings = Surroundings(opaque, row);
    job.WritePicture("Cubemaps/Sky/" + name, surroundings);
    job.WritePicture("Cubemaps/Sky/matte/" + name, surroundings.Resized(kMatteCubeWidth, kMatteCubeWidth / 2));
}

Json Sample(const Json& row) {
    const Vec2 sun = row.At("sun").AsVec2();
    // The light travels away from the sun: a sun at turn 30 and height 20 gives (20, 210, 0).
    // Going backwards along it therefore finds the sun's place in the picture.
    const Vec3 lightAngles(sun.y, sun.x + 180, 0);
    return Json::Object({{"TextureName", row.At("name")},
                         {"Light", row.At("light")},
                         {"Ambient", row.At("ambient")},
                         {"Shadow", row.At("shadow")},
                         {"FogColor", row.At("fog")},
                         {"DownHorisontColor", row.At("fog")},
                         {"LightRotation", lightAngles},
                         {"fogginess", row.At("fogginess")},
                         {"LightOnUvPos", SkyUv(Euler(lightAngles) * -kForward)}});
}

}  // namespace

RECIPE(Skies) {
    const Json& table = plan.Table("skies");
    for (const Json& row : table.At("skies").Items()) {
        // The jobs hold references into the table, which must outlive them and keep its rows in
        // place.
        plan.Add(row.At("name").AsString(), [&row](Job& job) { WritePictures(job, row); });
    }
    plan.Add("template", [&table](Job& job) {
        Json sky = table.At("template");
        // A set of samples is one of many, from which the sky picks; any other field holds one.
        for (const Json& row : table.At("skies").Items()) {
            // Rows that share a `samples_` set are kept in table order. In any other set a later
            // row replaces an earlier one.
            Json& field = sky["components"]["Sky"][row.At("set").AsString()];
            if (row.At("set").AsString().starts_with("samples_")) {
                field.Push(Sample(row));
            } else {
                field = Sample(row);
            }
        }
        job.WriteTemplate("World/Sky", sky);
        job.WriteMesh("World/SkySphere", ToMesh(SkySphere()));
    });
}

}  // namespace marvek
