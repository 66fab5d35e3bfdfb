/*
 * Adds to a car's template the two flat quads that stand in for its shadow on the ground, and the
 * damage component for cars that dent. The soft contact patch shares one material, while the sun's
 * shadow needs one for each car, which WriteSunShadow writes with the outlines and heights of body
 * and cabin.
 */
#include "bake/cars/effects.h"

namespace marvek::cars {
namespace {

constexpr float kPatchSpill = 0.42f;  // beyond the body, m
constexpr float kLongestShadow = 4;   // for a metre of height, as in the shader SunShadow

/// It is on the wheels' layer, which dents spare.
Json ShadowQuad(const char* type, const std::string& material, const Vec2& size, float z) {
    Json quad = Json::Object(
        {{"name", type}, {"layer", "Wheel"}, {"position", Vec3(0, 0.03f, z)}, {"scale", Vec3(size.x, 1, size.y)}});
    quad["components"]["MeshRenderer"] =
        Json::Object({{"mesh", "Meshes/Plane"}, {"material", material}, {"castShadows", "Off"}});
    // The component bears the same name as the object, so `type` has to name a component.
    quad["components"][type] = Json::Object({});
    return quad;
}

// Half width, half length, middle: a nose at 2.2 and a tail at -2 give 2.1 and 0.1.
Json Footprint(float halfWidth, float front, float rear) {
    return Json::Array({halfWidth, (front - rear) / 2, (front + rear) / 2, 0});
}

std::string WriteSunShadow(CarTemplate& car) {
    const CarLayout& layout = car.layout;
    const auto cabin = [&](float around) { return layout.cabin.At(around, 0.7f); };
    // A row's "loadTop" goes before the belt line, which is read a sixth of the length behind the
    // nose.
    const float belt = layout.row["chassis"]("loadTop", layout.Belt(layout.nose - layout.length / 6));

    const std::string path = "Cars/" + car.name + "/SunShadow";
    car.job.WriteMaterial(
        path, Json::Object({
                  {"shader", "SunShadow"},
                  {"_Body", Footprint(layout.halfWidth, layout.nose, layout.tail)},
                  {"_Cabin", Footprint(cabin(Hull::kSideFront).x, cabin(Hull::kNose).z, cabin(Hull::kTail).z)},
                  {"_Heights", Json::Array({0, std::min(belt, layout.height), layout.height, 0})},
              }));
    return path;
}

}  // namespace

void AddGroundShadows(CarTemplate& car) {
    const CarLayout& layout = car.layout;
    const Vec2 patch = Vec2(2 * layout.halfWidth, layout.length) + 2 * kPatchSpill;
    car.AddChild(ShadowQuad("CarShadow", "Effects/ContactShadow", patch, (layout.nose + layout.tail) / 2));
    // Widened on every side, as the sun may stand anywhere: a car 1.4 m high adds 11.2 m to both
    // width and length.
    car.AddChild(ShadowQuad("CarSunShadow", WriteSunShadow(car), patch + 2 * kLongestShadow * layout.height, 0));
}

void AddDamage(CarTemplate& car) {
    if (car.layout.row.Flag("dents")) car.Component("CarDamage")["$style"] = "sheetMetal";
}

}  // namespace marvek::cars
