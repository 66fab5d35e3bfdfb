#include "bake/traffic/vehicle_model.h"

#include "bake/cars/cockpit/cockpit.h"
#include "bake/cars/wheel_model.h"
#include "bake/mesh/simplify.h"

namespace marvek::cars {
namespace {

// The most triangles that these keep. Panels and seams stay as they are, since any dent in them shows.
constexpr std::size_t kChromeTriangles = 1700, kCabinTriangles = 450, kUnderTriangles = 200, kRimTriangles = 150;

constexpr Glow kIndicatorGlow{"Materials/Cars/GlowBright", {1, 0.55f, 0.04f}, 0.2f};

/// What a material of the player's cars comes down to.
struct Look {
    const Finish& finish;
    Color tint;  ///< an alpha below 1 makes it shine at night
    float smoothness, metallic;
};

const Look kLooks[] = {
    {kChrome, Grey(0.9f), 0.82f, 0.8f},
    {kSideMirrorGlass, Grey(0.9f), 0.82f, 0.8f},
    {kGloss, kWhite, 0.8f, 0},
    {kPlainLens, Grey(0.9f), 0.9f, 0},
    {kHeadLens, {0.9f, 0.9f, 0.86f, 0}, 0.9f, 0.25f},
    {kTailLens, {0.66f, 0.05f, 0.04f, 0.3f}, 0.9f, 0},
};
const Look kDull{kMatt, kWhite, 0.3f, 0};

/// Moves what tells materials apart into the vertices, where the shader "TrafficTrim" reads it.
Shape AsTrim(Shape shape) {
    Shape trim;
    const auto add = [&](Shape part, const Look& look) {
        trim += part.Tint(look.tint).ProjectUvs({}, {}, {look.smoothness, look.metallic}).SetMaterial("Traffic/Trim");
    };
    for (const Look& look : kLooks) add(shape.Take(look.finish.material), look);
    add(shape, kDull);
    return trim.Weld();
}

Shape RightSide(const Shape& shape, float from = 0) {
    return Clipped(shape, {{{from, 0, 0}, -kRight}});
}

/// The outer ends of the lamps flash, since not every car has amber lenses.
Shape RightIndicators(const CarModel& model) {
    constexpr float kWidth = 0.11f;  // m
    const auto flashing = [](const Shape& lenses, const Vec3& facing) {
        return Glowing(RightSide(lenses, lenses.Extent().max.x - kWidth).Inflate(0.004f), facing, kIndicatorGlow);
    };
    return flashing(model.headLamps, kForward) + flashing(model.tailLamps, -kForward);
}

/// Closed behind the rim.
Shape PlainTyre(Row set) {
    constexpr int kSides = 18;
    const float radius = set("radius"), rim = set("rim"), half = set("width") / 2;
    const Shape tyre = Lathe({{0, -half},
                              {radius, -half},
                              {radius, 0.75f * half},
                              {Lerp(rim, radius, 0.7f), half},
                              {rim - 0.005f, 0.85f * half}},
                             kSides, 70);
    return (Shape(tyre).Paint(kPlastic) + Lathe({{radius, 0}, {0, 0}}, kSides / 2).Paint(kVoid)).Turn(0, 0, -90);
}

Shape NearBody(const CarModel& model) {
    const Shape rest = model.trim + Simplified(model.chrome, kChromeTriangles) + model.headLamps + model.tailLamps +
                       Simplified(model.underside, kUnderTriangles) +
                       Simplified(model.interior + model.driver, kCabinTriangles);
    return model.paint + AsTrim(rest) + Shape(model.glass).SetMaterial("Traffic/Glass");
}

Shape FarBody(const CarLayout& layout, const CarModel& model, const Shape& wheel) {
    Shape rest = model.far;
    const Shape paint = rest.Take(kPaint.material);
    for (const AxleLayout& axle : layout.axles) rest += Shape(wheel).Move(axle.hub).AddMirrored();
    return paint + AsTrim(rest);
}

}  // namespace

TrafficModel BuildTrafficModel(const CarLayout& layout, Row wheelSet) {
    WheelModel wheel = BuildWheelModel(wheelSet);
    wheel.rim.Tint(wheelSet["colour"]->AsColor()).SetMaterial(kGloss.material);
    const Vec3 scale(layout.wheelRadius / wheelSet("radius"));
    for (Shape* part : {&wheel.tyre, &wheel.rim, &wheel.far}) part->Scale(scale);
    const CarModel model = BuildCarModel(layout, wheel.tyre + wheel.rim);
    const Shape indicators = RightIndicators(model);
    return {.near = NearBody(model),
            .far = FarBody(layout, model, wheel.far),
            .wheel = AsTrim(PlainTyre(wheelSet).Scale(scale) + Simplified(wheel.rim, kRimTriangles)),
            .leftIndicators = Shape(indicators).Scale({-1, 1, 1}),
            .rightIndicators = indicators,
            .headLamp = RightSide(model.headLamps).Extent().Center(),
            .tailLamp = RightSide(model.tailLamps).Extent().Center(),
            .frontPlate = model.frontPlate,
            .rearPlate = model.rearPlate};
}

}  // namespace marvek::cars
