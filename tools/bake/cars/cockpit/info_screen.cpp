/*
 * Builds a screen with one row per caption and hangs it in the car's "Cockpit". Each row has a
 * printed caption, a bar with a material of its own and a text; the bars share one mesh. The names
 * of these parts and materials gather in `gauges`, which becomes the settings of the
 * "SkyInfoScreen" component, so its keys must match what the loop creates.
 */
#include <fmt/format.h>

#include "bake/cars/cockpit/cockpit.h"
#include "bake/cars/cockpit/face.h"

/// The screen of seven bars, which stands on the middle of the dashboard. Lengths are millimetres.
namespace marvek::cars {
namespace {

constexpr Vec2 kSize{200, 128};
constexpr float kLine = 17;
constexpr const char* kCaptions[] = {"BOOST", "THROTTLE", "LOAD", "WATER", "OIL", "EXHAUST", "AIR"};

constexpr Color kGround{0.03f, 0.05f, 0.09f}, kPrint{0.72f, 0.84f, 0.95f};

Vec3 OnScreen(float x, float y) {
    // One millimetre in front of the face, which lies at z = 0 and is read from -z, so the bars
    // and texts are not in the same plane as the print.
    return Vec3(x, y, -1) * Face::kMetres;
}

Shape Housing() {
    // The box is 22 deep about z = 12, so its front lies 1 mm behind the face, with a rim of 7 mm
    // on every side.
    Shape housing = RoundedBox(Vec3(kSize + 14.0f, 22), 6).Move({0, 0, 12});
    housing += Box({90, 60, 16}).Move({0, -kSize.y / 2 - 20, 16});
    return housing.Scale(Vec3(Face::kMetres)).Paint(kRubber);
}

}  // namespace

void AddInfoScreen(CarTemplate& car) {
    const CockpitLayout& cockpit = car.layout.cockpit;
    const Vec3 place(0.03f, cockpit.dashTop + 0.005f, cockpit.console.position.z - 0.035f);
    Json screen = Part("InfoScreen", {place, Euler(12, 20, 0)});
    Json gauges = Json::Object({{"green", "#3CDC78"}, {"red", "#FF4030"}});
    Face face(kSize, {kGround, kGround});

    const Json bar = car.WriteMesh("InfoBar", Card(Vec2(72, 10) * Face::kMetres).Paint(kMatt));
    for (int i = 1; const char* caption : kCaptions) {
        // Seven rows centre on the screen: the first is at 51, the fourth at 0 and the last at
        // -51.
        const float y = kLine * static_cast<float>(4 - i);
        // The count goes up after `g` is made, so g1 and t1 belong to the same row.
        const std::string g = fmt::format("g{}", i), t = fmt::format("t{}", i++),
                          material = "Cars/" + car.name + "/Info" + g;
        face.Text({-94, y}, caption, 13.5f, {kPrint, kPrint}, "start");
        car.job.WriteMaterial(material, Json::Object({{"shader", "BarGauge"}}));
        screen["children"].Push(
            ShownPart(g, Json::Object({{"mesh", bar.At("mesh")}, {"material", material}}), {OnScreen(8, y), Quat()}));
        screen["children"].Push(TextPart(t, OnScreen(95, y), 14 * Face::kMetres, kWhite, "MiddleRight"));
        gauges[g] = material;
        gauges[t] = t;
    }
    // This must follow the loop, which prints the captions.
    const Shape glass = face.Write(car, "InfoFace", 3, Backlight::Always);
    screen["children"].Push(ShownPart("Face", car.WriteMesh("InfoFace", glass + Housing())));
    screen["components"]["SkyInfoScreen"] = gauges;
    car.Override("Cockpit")["children"].Push(screen);
}

}  // namespace marvek::cars
