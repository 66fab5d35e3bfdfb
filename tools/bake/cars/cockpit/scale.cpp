/*
 * Works out the numerals and ticks of a dial from a car's own figures. ScaleOf picks the quantity;
 * speed and revs hand a target value and a table of round steps to Reaching, while boost has a
 * fixed scale. The speed target is TopSpeed, the lower of what drag and the last gear allow, plus
 * 12%.
 */
#include "bake/cars/cockpit/scale.h"

#include <span>

#include <fmt/format.h>

namespace marvek::cars {
namespace {

struct Step {
    float size;
    int divisions;
};

// Takes the first step that needs few enough numerals, so the choices must run from small to
// large. For 230 and at most 8 steps, 10 and 20 need 23 and 12, and 30 needs 8 and is taken. If
// none will do, the last stands, with more steps than `mostSteps`.
Scale Reaching(float value, std::span<const Step> choices, int mostSteps) {
    Scale scale;
    for (const Step& step : choices) {
        scale.step = step.size;
        scale.divisions = step.divisions;
        scale.steps = CeilToInt(value / step.size);
        if (scale.steps <= mostSteps) break;
    }
    return scale;
}

Scale SpeedScale(const CarLayout& layout, int mostSteps) {
    constexpr Step kSteps[] = {{10, 2}, {20, 2}, {30, 3}, {40, 4}, {50, 5}, {60, 3}, {80, 4}, {100, 5}};
    constexpr float kRoomForTuning = 1.12f;
    Scale scale = Reaching(kRoomForTuning * TopSpeed(layout), kSteps, mostSteps);
    scale.caption = "km/h";
    return scale;
}

Scale RevScale(const CarLayout& layout, int mostSteps, float top) {
    constexpr Step kSteps[] = {{500, 2}, {1000, 2}, {2000, 4}, {4000, 4}};
    const float limit = layout.row["engine"].Pair("rpm").y;
    Scale scale = Reaching(top > 0 ? top : 1.1f * limit, kSteps, mostSteps);
    const float tick = scale.step / static_cast<float>(scale.divisions);
    // Rounded down to a tick: a limit of 6500 with ticks of 500 gives 6305, so 6000.
    scale.danger = std::floor(0.97f * limit / tick) * tick;
    // Steps of 500 count in hundreds, which keeps the numerals whole: 5, 10, 15.
    scale.unit = scale.step < 1000 ? 100 : 1000;
    scale.caption = fmt::format("×{}", scale.unit);
    return scale;
}

}  // namespace

float TopSpeed(const CarLayout& layout) {
    constexpr float kRpmToRadians = 2 * kPi / 60, kAirDensity = 1.2f, kFrontalShare = 0.84f, kEfficiency = 0.85f;
    const Row engine = layout.row["engine"], gearbox = layout.row["gearbox"];
    const float spin = engine.Pair("rpm").y * kRpmToRadians;
    float power = 0;
    for (const Vec2& share : engine.Points("curve"))
        power = std::max(power, share.x * spin * share.y * engine("torque"));

    const float dragArea = layout.row("drag") * kFrontalShare * 2 * layout.halfWidth * layout.height;
    // Drag takes power with the cube of speed, hence the cube root; m/s until the return.
    const float byAir = std::cbrt(2 * kEfficiency * power / (kAirDensity * dragArea));
    const float byGears = spin * layout.wheelRadius / (gearbox.Numbers("ratios").back() * gearbox("final"));
    return 3.6f * std::min(byAir, byGears);
}

Scale ScaleOf(const Json& quantity, const CarLayout& layout, int mostSteps, float topRevs) {
    if (quantity == "speed") return SpeedScale(layout, mostSteps);
    if (quantity == "revs") return RevScale(layout, mostSteps, topRevs);
    if (quantity == "boost") return {.step = 1, .steps = 2, .divisions = 4, .danger = 1.5f, .caption = "bar"};
    quantity.Fail("expected \"speed\", \"revs\" or \"boost\"");
}

}  // namespace marvek::cars
