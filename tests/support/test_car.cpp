/*
 * Turns a `CarSpec` into the JSON of a car and builds the scene objects from it, along with ground
 * to stand on. `CarJson` joins the pieces from `AxleJson`, `WheelJson` and `DrivetrainJson` into
 * one template, and `SpawnJson` parses and instantiates that text for cars and flat ground alike.
 * Objects are tied together by name in the JSON, so the wheel names that the axles use must match
 * those that the wheels are given. `BumpyGround` stands apart: it returns a bare mesh and leaves
 * it to the caller to place it.
 */
#include "support/test_car.h"

#include "engine/assets/tree_builder.h"
#include "engine/core/random.h"
#include "vehicle/simulation/engine_formula.h"

namespace marvek {
namespace {

// Both lists are pasted into the drivetrain's JSON as they stand, so they must remain valid JSON
// arrays. The order is reverse, neutral as 0, then the forward gears from the shortest to the
// longest.
constexpr const char* kCarRatios = "[-3.5, 0, 3.67, 2.1, 1.36, 1, 0.82]";
constexpr const char* kLorryRatios = "[-6.5, 0, 6.5, 3.6, 2.1, 1.35, 1]";

/// As shares of the top speed and the peak torque.
constexpr Vec2 kTorqueCurve[] = {{0, 0.3f}, {0.165f, 0.68f}, {0.33f, 0.88f}, {0.58f, 1}, {0.85f, 0.88f}, {1, 0.72f}};

// The placeholders are numbered, so an argument's place in the list matters; {11} is used twice,
// which keeps the tyres at their optimal pressure. Only the front axle steers, only the rear has
// the handbrake, and the rear anti-roll bar has 0.6 of the front's rate: 10000 in front gives 6000
// behind.
std::string AxleJson(const CarSpec& spec, bool front) {
    return fmt::format(
        R"({{"leftWheel": "Wheel{0}L", "rightWheel": "Wheel{0}R", "suspensionTravel": {1}, "suspensionRate": {2},
             "bumpRate": {3}, "reboundRate": {4}, "antiRollBarRate": {5}, "brakeFrictionTorque": {6},
             "handbrakeFrictionTorque": {7}, "maxSteeringAngle": {8}, "tires": "{9}", "sidewaysGripFactor": {10},
             "tiresPressure": {11}, "optimalTiresPressure": {11}}})",
        front ? "F" : "R", spec.travel, spec.rate, spec.bump, spec.rebound, spec.antiRoll * (front ? 1 : 0.6f),
        spec.brake, front ? 0 : spec.handbrake, front ? 33 : 0, front ? spec.frontTires : spec.rearTires, spec.sideGrip,
        spec.pressure);
}

std::string WheelJson(const CarSpec& spec, const char* corner, float side, float end) {
    // How far a spring gives under a quarter of the car's weight. The saloon has 1100 * 9.8 / 4 /
    // 26000, about 0.104 m of its 0.2 m travel, so its wheels are placed at 0.29 + 0.2 - 0.104 =
    // 0.386 m. With the spring settled by that much, the tyre's underside is level with the car's
    // origin, and a car spawned at ground height neither drops nor jumps.
    const float sag = spec.mass * 9.8f / 4 / spec.rate;  // under the game's gravity
    return fmt::format(
        R"({{"name": "Wheel{}", "layer": "Wheel", "position": [{}, {}, {}], "children": [{{"name": "Model"}}],
             "components": {{"Wheel": {{"model": "Model", "radius": {}, "width": {}, "rotationalInertia": {}}}}}}})",
        corner, side * spec.track / 2, spec.radius + spec.travel - sag, end * spec.wheelbase / 2, spec.radius,
        spec.width, spec.wheelInertia);
}

// Scales the shared torque curve to this engine and notes the highest power among its points on
// the way, since the nozzle limit is derived from it. That limit is a quarter of 1.15 times the
// peak power, to be shared by four nozzles.
std::string DrivetrainJson(const CarSpec& spec) {
    std::string curve;
    float power = 0;
    for (const Vec2& share : kTorqueCurve) {
        const Vec2 point = share * Vec2(spec.topRPM, spec.peakTorque);
        curve += fmt::format("{}[{}, {}]", curve.empty() ? "" : ", ", point.x, point.y);
        // Torque peaks at 0.58 of the top speed but power later: the products of the shares are
        // 0.58 there, 0.748 at 0.85 and 0.72 at the end. The saloon's peak is thus taken at 5100
        // rpm.
        power = std::max(power, point.x * point.y / kTorqueRpmPerHorsepower);
    }
    // Stays 50 rpm inside the last point of the curve. The shift points follow from it: a top
    // speed of 6000 gives 5950, with shifts up at 5474 and down at 2380.
    const float maxRPM = spec.topRPM - 50;
    return fmt::format(
        R"({{"perfomance": [{}], "minRPM": {}, "maxRPM": {}, "shiftUpRPM": {}, "shiftDownRPM": {}, "disengageRPM": {},
             "engageRPM": {}, "transmission": "{}", "gearRatios": {}, "finalDriveRatio": {}, "engineInertia": {},
             "nozzle_limit": {}, "nozzle_count": 4, "canStall": true, "revLimiter": true}})",
        curve, spec.idleRPM, maxRPM, 0.92f * maxRPM, 0.4f * maxRPM, 1.15f * spec.idleRPM, 1.75f * spec.idleRPM,
        spec.transmission, spec.ratios, spec.finalDrive, spec.engineInertia,
        1.15f * power / 4 / Drivetrain::kHorsepowerPerNozzleUnit);
}

// Registers the grass surface before it instantiates anything, because both the cars and grassy
// ground refer to it by path. The check for an existing one lets cars and ground be spawned in any
// order and number.
Object& SpawnJson(std::string_view json, const Vec3& position, const Quat& rotation) {
    constexpr const char* kGrass = "TestGround/grass";
    Resources& resources = Resources::Get();
    if (!resources.Has(kGrass, SurfaceMaterial::kSuffix)) {
        resources.AddFile(fmt::format("{}{}", kGrass, SurfaceMaterial::kSuffix), "{}");
    }
    return *Instantiate(*BuildTree(Json::Parse(json, "test car")), position, rotation);
}

}  // namespace

// clang-format off
const CarSpec kSaloon{"Saloon", 1100, "RWD", 2.45, 1.42, 1.4, 0.42, 0.1, 0.29, 0.19, 200, 0,
    0.2, 26000, 2500, 3000, 10000, 500, 1000, "touring_front", "truck_rear", 0.6,
    120, 850, 6000, kCarRatios, 4.1, 0.2, 0.85};
// Values are matched to the fields of `CarSpec` by position alone, so a field added in the middle
// of the struct has to be added at the same place in each of these lists.
const CarSpec kOffRoader{"OffRoader", 1900, "AWD", 2.4, 1.45, 1.9, 0.65, 0.05, 0.38, 0.23, 260, 0,
    0.28, 36000, 3800, 4500, 14000, 1000, 2200, "offroad_front", "truck_rear", 0.55,
    210, 800, 4800, kCarRatios, 4.6, 0.3, 1.6};
const CarSpec kSportsCar{"SportsCar", 1500, "RWD", 2.7, 1.55, 1.25, 0.36, 0.05, 0.33, 0.26, 200, 0,
    0.14, 55000, 4200, 5000, 22000, 900, 1600, "competition_front", "competition_rear", 0.7,
    520, 850, 7000, kCarRatios, 3.2, 0.25, 0.7};
// The only one of the four with a wheel inertia other than 0, and the one with its own gear
// ratios.
const CarSpec kLorry{"Lorry", 7000, "RWD", 3.8, 1.9, 2.5, 0.85, 0.2, 0.5, 0.3, 600, 6,
    0.25, 150000, 14000, 17000, 80000, 3500, 10000, "offroad_front", "truck_rear", 0.5,
    650, 600, 2800, kLorryRatios, 5.4, 1.5, 5};
// clang-format on

std::string CarJson(const CarSpec& spec) {
    // The body's box reaches from here to the car's full height, which keeps its underside off the
    // ground. For the saloon the floor is 0.261 m, so the box is 1.139 m high with its centre at
    // 0.83 m. The drag area is divided by the same 0.4 that is written as "Cx", so that their
    // product is the spec's `dragArea`.
    const float floor = 0.9f * spec.radius;
    return fmt::format(
        R"({{"name": "{}", "layer": "Player", "components": {{
            "Rigidbody": {{"mass": {}, "canSleep": false}},
            "BoxCollider": {{"center": [0, {}, 0], "size": [{}, {}, {}]}},
            "Axles": {{"frontAxle": {}, "rearAxle": {}}},
            "CarDynamics": {{"centerOfMass": "COG"}},
            "Drivetrain": {},
            "AxisCarController": {{"steerMode": "smRule", "steerK": 0.5}},
            "AerodynamicResistance": {{"Cx": 0.4, "Area": {}}},
            "PhysicMaterials": {{"grass": "TestGround/grass"}}}},
            "children": [{{"name": "COG", "position": [0, {}, {}]}}, {}, {}, {}, {}]}})",
        spec.name, spec.mass, (spec.height + floor) / 2, spec.track + spec.width, spec.height - floor,
        1.6f * spec.wheelbase, AxleJson(spec, true), AxleJson(spec, false), DrivetrainJson(spec), spec.dragArea / 0.4f,
        spec.centreY, spec.centreZ, WheelJson(spec, "FL", -1, 1), WheelJson(spec, "FR", 1, 1),
        WheelJson(spec, "RL", -1, -1), WheelJson(spec, "RR", 1, -1));
}

Object& SpawnCar(const CarSpec& spec, const Vec3& position, const Quat& rotation) {
    return SpawnJson(CarJson(spec), position, rotation);
}

// The box is 10 m thick with its centre 5 m down, so its top passes through the origin, and `tilt`
// turns it about a point on that top. An empty surface becomes a bare JSON null, any other a
// quoted path; `SpawnJson` registers only "grass".
Object& SpawnFlatGround(const Quat& tilt, std::string_view surface) {
    const std::string material = surface.empty() ? "null" : fmt::format("\"TestGround/{}\"", surface);
    return SpawnJson(fmt::format(R"({{"name": "Ground", "layer": "Terrain", "components": {{"BoxCollider":
                                     {{"center": [0, -5, 0], "size": [40000, 10, 40000], "material": {}}}}}}})",
                                 material),
                     {}, tilt);
}

// Lays out (cells + 1) squared corners row by row, so the corner one row on has an index higher by
// `row`. With 2 cells `row` is 3, and the first square is made of the triangles 0, 3, 1 and 1, 3,
// 4, both facing up. The heights depend on the place alone, so equal arguments give equal ground.
Asset<Mesh> BumpyGround(int cells, float cellSize, float height) {
    const auto mesh = std::make_shared<Mesh>();
    std::vector<std::uint32_t>& indices = mesh->parts.emplace_back().indices;
    const auto row = static_cast<std::uint32_t>(cells + 1);
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            const auto corner = static_cast<std::uint32_t>(mesh->positions.size());
            // The halving is in whole numbers, so an odd count is off centre by half a cell: 3
            // cells run from -1 to 2.
            const Vec2 place = Vec2(x - cells / 2, z - cells / 2) * cellSize;
            mesh->positions.emplace_back(place.x, height * (FractalNoise(place.x / 9, place.y / 9, 2) - 1), place.y);
            // The last corner of a row and the last row close the squares before them and start
            // none of their own.
            if (x == cells || z == cells) continue;
            indices.insert(indices.end(),
                           {corner, corner + row, corner + 1, corner + 1, corner + row, corner + row + 1});
        }
    }
    return mesh;
}

}  // namespace marvek
