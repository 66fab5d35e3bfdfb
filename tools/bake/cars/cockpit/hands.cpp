#include "bake/cars/cockpit/hands.h"

#include "bake/mesh/model.h"
#include "bake/mesh/solids.h"

namespace marvek::cars {
namespace {

const Finish kSleeve{"Cars/Hands/Cloth", {0.17f, 0.25f, 0.38f}};
const Finish kSkin{"Cars/Hands/Cloth", {0.86f, 0.65f, 0.52f}};

/// Round, along +z, by (radius, length).
Shape Limb(const Contour& profile) {
    return Lathe(profile, 14, 70).Turn(90, 0, 0);
}

Shape Finger(const Path& joints, float radius) {
    Shape finger = Tube(joints, radius, 8);
    for (const Vec3& joint : joints) finger += Sphere(radius * 1.04f, 8).Move(joint);
    return finger.Paint(kSkin);
}

Shape UpperArm() {
    return Limb({{0, -0.03f}, {0.056f, 0.02f}, {0.055f, 0.2f}, {0.05f, 0.36f}, {0.035f, 0.395f}, {0, 0.41f}})
        .Paint(kSleeve);
}

/// It ends in the heel of the hand, so the wrist may bend any way.
Shape Forearm() {
    Shape arm = Limb({{0, -0.04f}, {0.048f, 0}, {0.047f, 0.1f}, {0.038f, 0.235f}, {0.033f, 0.25f}}).Paint(kSleeve);
    arm += Limb({{0.034f, 0.24f}, {0.033f, 0.275f}, {0, 0.275f}}).Paint(kSleeve.Tinted({0.11f, 0.16f, 0.25f}));
    return arm + Limb({{0.026f, 0.26f}, {0.025f, 0.305f}, {0.03f, 0.34f}, {0.022f, 0.365f}, {0, 0.372f}}).Paint(kSkin);
}

/// A right hand round a bar that runs along x, with its back upwards and its thumb to -x.
Shape Palm() {
    Shape palm = RoundedBox({0.082f, 0.03f, 0.09f}, 0.0145f, 3).Turn(-22, 0, 0).Move({0, 0.016f, -0.02f}).Paint(kSkin);
    palm += Sphere(0.02f, 10).Scale({1, 0.9f, 1.5f}).Move({-0.024f, -0.004f, -0.036f}).Paint(kSkin);
    return palm + Finger({{-0.03f, -0.004f, -0.03f}, {-0.054f, -0.014f, -0.014f}, {-0.056f, -0.024f, 0.01f}}, 0.0105f);
}

/// About the knuckles.
Shape Fingers() {
    Shape fingers;
    for (const float x : {-0.03f, -0.01f, 0.01f, 0.03f}) {
        fingers += Finger({{x, 0.002f, 0}, {x, -0.018f, 0.018f}, {x, -0.044f, 0.008f}, {x, -0.051f, -0.014f}}, 0.0098f);
    }
    return fingers;
}

/// The goal and the four waypoints of each hand, on a wheel of radius 1 as the driver sees it.
Json Grips() {
    struct Waypoint {
        float clock;  ///< degrees from the top, towards the hand's own side
        float radius, towardsDriver;
        float twist;  ///< keeps the wrist straight against what the hands add at that grip
    };
    // Through the three quarters of a turn to either lock, each hand keeps to its own side of the wheel, below the
    // dials, and lifts over the rim to change its grip.
    constexpr Waypoint kWaypoints[] = {
        {105, 1, 0, 0}, {10, 1.1f, 0.25f, 0}, {-55, 1, 0, 15}, {245, 1.4f, 0.2f, 0}, {320, 1, 0, -10}};

    Json points;
    for (const float side : {-1.0f, 1.0f}) {
        for (int number = 1; const Waypoint& waypoint : kWaypoints) {
            const Quat round = Euler(0, 0, -side * waypoint.clock);
            const Pose pose{round * Vec3(0, waypoint.radius, -waypoint.towardsDriver),
                            round * Euler(waypoint.twist, 0, -side * waypoint.twist / 2)};
            Place(points.Push(Json::Object({{"name", fmt::format("{}{}", side < 0 ? "Left" : "Right", number++)}})),
                  pose);
        }
    }
    return Json::Object({{"rotation", Vec3(0, 180, 0)}, {"children", points}});
}

}  // namespace

void AddHands(CarTemplate& car) {
    const CockpitLayout& cockpit = car.layout.cockpit;
    Json arms = Json::Object({{"name", "handsMesh"}, {"template", "Cars/Hands/Hands"}});
    Json& places = arms["overrides"];
    for (const auto& [name, side] : {std::pair<std::string, float>("Left", -1), {"Right", 1}}) {
        places[name]["position"] = cockpit.eye + Vec3(side * 0.2f, -0.3f, 0.06f);
        places[name + "Elbow"]["position"] = cockpit.eye + Vec3(side * 0.6f, -0.45f, 0.2f);
    }
    Place(places["GearLever"], {cockpit.gearKnob, Euler(15, 20, -10)});
    Place(places["LightSwitch"], {cockpit.lightSwitch - kForward * 0.03f, Euler(0, -10, 30)});
    Place(places["Key"], {cockpit.ignition + Vec3(0.025f, 0, -0.02f), Euler(0, -20, -80)});
    car.AddChild(arms);
    car.Component("AxisCarController")["Hands"] = "handsMesh";
    car.Override("SteeringColumn/SteeringWheel")["children"].Push(
        Json::Object({{"template", "Cars/Hands/Grips"}, {"scale", cockpit.steeringRadius}}));
}

RECIPE(Hands) {
    plan.Add("arms", [](Job& job) {
        const std::pair<std::string, Shape> pieces[] = {{"UpperArm", UpperArm()},
                                                        {"Forearm", Forearm()},
                                                        {"RightPalm", Palm()},
                                                        {"LeftPalm", Palm().Scale({-1, 1, 1})},
                                                        {"Fingers", Fingers()}};
        for (const auto& [name, shape] : pieces) WriteModelTemplate(job, "Cars/Hands/" + name, shape);
        job.WriteTemplate("Cars/Hands/Grips", Grips());
    });
}

}  // namespace marvek::cars
