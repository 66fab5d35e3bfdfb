/*
 * Works out a car's physics settings from its layout and the few numbers of its row, as Json for
 * the car's root and wheels. The spring rate is the base: bump and rebound damping, the anti-roll
 * bars and the height of the wheel anchors derive from it, so a new mass or frequency moves them
 * together. RunningGear gathers the private helpers' results, and nothing is kept between calls.
 */
#include "bake/cars/running_gear.h"

#include <fmt/format.h>

namespace marvek::cars {
namespace {

constexpr float kGravity = 9.8f;  // m/s², as the game has it
constexpr float kTorqueRpmPerHorsepower = 7021.3237f;

/// The share of the weight that an axle carries.
float LoadShare(const CarLayout& layout, std::size_t axle) {
    const float front = layout.row["chassis"]("frontWeight");
    // What the front leaves is split evenly: with 0.4 in front and three axles, the other two
    // carry 0.3 each. A rear share needs at least two axles, or this divides by zero.
    return axle == 0 ? front : (1 - front) / static_cast<float>(layout.axles.size() - 1);
}

/// Every spring has the same rate, which gives the car the frequency that its row asks for. N/m
float SpringRate(const CarLayout& layout) {
    // 1200 kg on two axles puts 300 kg on a corner; at 1.5 Hz that takes 300 × (2π × 1.5)², about
    // 26,600 N/m.
    const float cornerMass = layout.row("mass") / static_cast<float>(2 * layout.axles.size());
    return cornerMass * Square(2 * kPi * layout.row["chassis"]("frequency"));
}

Json Axle(const CarLayout& layout, std::size_t index) {
    const Row chassis = layout.row["chassis"], wheels = layout.row["wheels"];
    const bool front = index == 0;
    // The rate over π times the frequency is critical damping, so the row gives a fraction of it:
    // 26,600 N/m at 1.5 Hz has about 5,650 N·s/m, and 0.3 of that is 1,690.
    const float rate = SpringRate(layout), bump = chassis("damping") * rate / (kPi * chassis("frequency"));
    // Grows with mass and wheel radius, so the row's "brakes" means the same for light and heavy
    // cars. The handbrake does not use that value.
    const float brakeUnit = layout.row("mass") * layout.wheelRadius * 2 / static_cast<float>(layout.axles.size());
    return Json::Object({
        {"leftWheel", WheelName(index, false)},
        {"rightWheel", WheelName(index, true)},
        {"suspensionTravel", chassis("travel")},
        {"suspensionRate", rate},
        {"bumpRate", bump},
        {"reboundRate", 1.2f * bump},
        {"antiRollBarRate", rate * chassis("antiRoll") * (front ? 1 : 0.6f)},
        {"brakeFrictionTorque", brakeUnit * chassis("brakes")},
        {"handbrakeFrictionTorque", front ? 0 : 3.1f * brakeUnit},
        {"maxSteeringAngle", front ? chassis("steering") : 0},
        {"tiresPressure", wheels("pressure")},
        {"optimalTiresPressure", wheels("pressure")},
    });
}

Json Axles(const CarLayout& layout) {
    Json others = Json::Array();
    for (std::size_t i = 2; i < layout.axles.size(); ++i) others.Push(Axle(layout, i));
    return Json::Object({{"frontAxle", Axle(layout, 0)}, {"rearAxle", Axle(layout, 1)}, {"otherAxles", others}});
}

Json Drivetrain(Row engine, Row gearbox) {
    const Vec2 rpm = engine.Pair("rpm");
    Json curve = Json::Array();
    for (const Vec2& share : engine.Points("curve")) {
        // The curve is in shares of the highest rpm and of the row's torque: (0.5, 0.9) with 6000
        // rpm and 150 N·m becomes (3000, 135).
        const Vec2 point = share * Vec2(rpm.y, engine("torque"));
        curve.Push(point);
    }
    // Reverse comes first and negated, then 0 for neutral, then the forward gears.
    Json ratios = Json::Array({-gearbox("reverse"), 0});
    for (const float ratio : gearbox.Numbers("ratios")) ratios.Push(ratio);

    // The limit is 50 rpm short of the row's own: 6000 gives 5950, with shifts up at about 5650
    // and down at 2380.
    const float top = rpm.y - 50, cylinders = engine("cylinders");
    const bool electric = engine.Flag("electric");
    return Json::Object({
        {"perfomance", curve},
        {"minRPM", rpm.x},
        {"maxRPM", top},
        {"shiftUpRPM", 0.95f * top},
        {"shiftDownRPM", 0.4f * top},
        {"disengageRPM", 1.15f * rpm.x},
        {"engageRPM", gearbox("bite") * top},
        {"shiftTime", gearbox("shiftTime")},
        {"engineInertia", engine("inertia")},
        {"EngineCapacity", engine("litres")},
        {"ActualCapacity", engine("litres")},
        {"nozzle_count", RoundToInt(cylinders)},
        {"electric", electric},
        {"canStall", !electric},
        {"transmission", *gearbox["drive"]},
        {"gearRatios", ratios},
        {"finalDriveRatio", gearbox("final")},
    });
}

Json Collider(const Bounds& box, bool meetsTriggers) {
    return Json::Object({{"center", box.Center()}, {"size", box.Size()}, {"meetsTriggers", meetsTriggers}});
}

/// The body, the cabin halfway up its slopes, and a load bed if there is one. Only the body meets triggers, so that a
/// bonus, a zone or a figure hears of the car once, and leaves it when the body leaves.
Json Colliders(const CarLayout& layout) {
    const Hull& cabin = layout.cabin;
    const float belt = layout.Belt(cabin.front.z), half = cabin.At(Hull::kSideFront, 0.5f).x;
    // However low the sill, the boxes stay 0.9 of a wheel radius off the ground: 0.27 m for a 0.3
    // m wheel.
    const float bottom = std::max(layout.Sill(0), 0.9f * layout.wheelRadius), bodyEnd = layout.body.rear.z;
    Json colliders = Json::Array({
        Collider({{-layout.halfWidth, bottom, bodyEnd}, {layout.halfWidth, belt, layout.nose}}, true),
        Collider({{-half, belt, cabin.At(Hull::kTail, 0.5f).z},
                  {half, cabin.At(Hull::kSideFront, 1).y, cabin.At(Hull::kNose, 0.5f).z}},
                 false),
    });
    if (layout.row["chassis"].Has("loadTop")) {
        colliders.Push(Collider(
            {{-layout.halfWidth, bottom, layout.tail}, {layout.halfWidth, layout.row["chassis"]("loadTop"), bodyEnd}},
            false));
    }
    return colliders;
}

}  // namespace

float Horsepower(const Vec2& point) {
    return point.x * point.y / kTorqueRpmPerHorsepower;
}

std::string WheelName(std::size_t axle, bool right) {
    return fmt::format("Wheel{}{}{}", axle > 1 ? std::to_string(axle) : "", axle == 0 ? 'F' : 'R', right ? 'R' : 'L');
}

Json RunningGear(const CarLayout& layout) {
    constexpr float kFrontalShare = 0.84f;  // of width times height
    const Row row = layout.row;
    return Json::Object({
        {"Rigidbody", Json::Object({{"mass", row("mass")}})},
        {"BoxCollider", Colliders(layout)},
        {"Axles", Axles(layout)},
        {"Drivetrain", Drivetrain(row["engine"], row["gearbox"])},
        {"AerodynamicResistance",
         Json::Object({{"Cx", row("drag")}, {"Area", kFrontalShare * 2 * layout.halfWidth * layout.height}})},
    });
}

float BumpTravel(const CarLayout& layout, std::size_t axle) {
    // One wheel's load over the spring rate. For 1200 kg with 0.55 in front, 3234 N on 26,600 N/m
    // is 0.12 m, so 0.2 m of travel leaves 0.08 m.
    const float sag = layout.row("mass") * kGravity * LoadShare(layout, axle) / 2 / SpringRate(layout);
    const float left = layout.row["chassis"]("travel") - sag;
    if (left <= 0) layout.row["chassis"]["travel"]->Fail("the car's own weight takes up all of this");
    return left;
}

Json WheelSettings(const CarLayout& layout) {
    return Json::Object({{"radius", layout.wheelRadius},
                         {"width", layout.wheelWidth},
                         {"rotationalInertia", layout.row["wheels"]("inertia")}});
}

Vec3 CentreOfMass(const CarLayout& layout) {
    float z = 0;
    // The shares add up to 1, so the sum is already the mean: hubs at 1.3 and -1.2 with 0.55 in
    // front give 0.175.
    for (std::size_t i = 0; i < layout.axles.size(); ++i) z += LoadShare(layout, i) * layout.axles[i].hub.z;
    return {0, layout.row["chassis"]("centreHeight"), z};
}

}  // namespace marvek::cars
