#include "bake/cars/effects.h"
#include "bake/cars/running_gear.h"

namespace marvek::cars {
namespace {

constexpr float kWheelReach = 0.2f;  // how far a folded wheel swings out, m
constexpr float kJetLength = 0.9f;   // m
constexpr float kViewRaise = 10;     // degrees
constexpr Color kJetColour{0.25f, 0.75f, 1};
constexpr float kHenSize = 1.1f;

/// Where the hub of a right wheel lies once it is folded flat.
Vec3 FoldedHub(const AxleLayout& axle) {
    return axle.hub + kRight * kWheelReach;
}

void FoldWheels(CarTemplate& car) {
    const CarLayout& layout = car.layout;
    for (std::size_t axle = 0; axle < layout.axles.size(); ++axle) {
        for (const float side : {-1.0f, 1.0f}) {
            Json& wheel = car.Child(WheelName(axle, side > 0));
            wheel["components"]["Wheel"]["vovova_mode"] = true;
            // The model hangs below the anchor, by the spring's travel.
            const Quat flat = Euler(0, 0, 90 * side);
            const Vec3 hub = FoldedHub(layout.axles[axle]) * Vec3(side, 1, 1);
            Place(wheel, {hub + flat * kUp * BumpTravel(layout, axle), flat});
        }
    }
}

/// It flies nose down, so views that were fixed as on other cars would show nothing but ground.
void RaiseViews(CarTemplate& car) {
    const Quat raise = Euler(-kViewRaise, 0, 0);
    for (const char* path : {"Cameras/CarCam", "CamP3", "CamP2"}) {
        Json& point = car.Override(path);
        point["rotation"] = EulerAngles(raise * Euler(point.At("rotation").AsVec3()));
    }
    Json& chase = car.Override("CamP2");
    chase["position"] = raise * chase.At("position").AsVec3();
}

/// A flame under each wheel, with a bright core. They fade towards their tips.
Shape Jets(const CarLayout& layout) {
    const auto flame = [](float radius, float length, const Color& colour) {
        Shape shape = Lathe({{0.25f * radius, -length}, {0.8f * radius, -0.4f * length}, {radius, 0}}, 16);
        return shape.Paint({"Effects/Jet", colour}).Edit([&](Shape::Vertex& vertex) {
            vertex.color.a = Square(1 + vertex.position.y / length);
        });
    };
    const Shape jet = flame(0.85f * layout.wheelRadius, kJetLength, kJetColour) +
                      flame(0.5f * layout.wheelRadius, 0.6f * kJetLength, kWhite);
    Shape jets;
    for (const AxleLayout& axle : layout.axles)
        jets += Shape(jet).Move(FoldedHub(axle) - kUp * (layout.wheelWidth / 2));
    return jets.AddMirrored();
}

/// A hen as large as a car, with her wings spread.
Shape Hen() {
    const Finish feathers = kMatt.Tinted({0.96f, 0.93f, 0.86f}), comb = kMatt.Tinted({0.82f, 0.12f, 0.1f});
    const Finish horn = kMatt.Tinted({0.95f, 0.68f, 0.15f});
    const auto egg = [](const Vec3& radii, const Finish& finish) { return Sphere(1, 12).Scale(radii).Paint(finish); };

    Shape hen = egg({0.55f, 0.52f, 0.8f}, feathers).Move({0, 0.95f, 0});
    hen += egg({0.26f, 0.5f, 0.28f}, feathers).Turn(20, 0, 0).Move({0, 1.38f, 0.58f});
    hen += egg(Vec3(0.24f), feathers).Move({0, 1.78f, 0.76f});
    hen += Cylinder(0.09f, 0, 0.24f, 8).Turn(95, 0, 0).Move({0, 1.76f, 0.96f}).Paint(horn);
    hen += egg({0.05f, 0.12f, 0.06f}, comb).Move({0, 1.6f, 0.94f});

    Shape side = egg(Vec3(0.04f), kBlackGloss).Move({0.17f, 1.85f, 0.9f});
    side += Tube({{0.2f, 0.55f, 0}, {0.2f, 0.25f, -0.15f}, {0.2f, 0.1f, -0.4f}}, 0.04f, 6).Paint(horn);
    for (const float fan : {-1.0f, 0.0f, 1.0f}) {
        hen += egg({0.04f, 0.12f, 0.08f}, comb).Move({0, 2.03f - 0.03f * fan * fan, 0.76f + 0.11f * fan});
        hen +=
            egg({0.08f, 0.45f, 0.16f}, feathers).Move({0, 0.4f, 0}).Turn(25 * fan - 45, 0, 0).Move({0, 1.05f, -0.5f});
        side +=
            egg({0.6f, 0.05f, 0.2f}, feathers).Move({0.5f, 0, 0}).Turn(0, 22 * fan + 20, 15).Move({0.4f, 1.1f, 0.15f});
        side += egg({0.03f, 0.03f, 0.14f}, horn).Move({0, 0, -0.12f}).Turn(-30, 30 * fan, 0).Move({0.2f, 0.1f, -0.4f});
    }
    return (hen + side.AddMirrored()).Scale(Vec3(kHenSize));
}

Json ModelObject(CarTemplate& car, const std::string& name, const Shape& shape) {
    Json object = Json::Object({{"name", name}});
    object["components"]["MeshRenderer"] = car.WriteMesh(name, shape);
    return object;
}

}  // namespace

void AddFlying(CarTemplate& car) {
    if (!car.layout.row.Flag("flying")) return;

    // A collision stops it, but must not leave it drifting or spinning.
    Json& body = car.Component("Rigidbody");
    body["useGravity"] = false;
    body["freezeRotation"] = true;
    body["linearDamping"] = 4;
    // The wheels spin freely, so the limiter would keep cutting the throttle.
    car.Component("Drivetrain")["revLimiter"] = false;
    car.Component("Drivetrain")["canStall"] = false;
    // Friction takes some throttle at idle, on which it would creep away.
    car.Component("Drivetrain")["engineFrictionFactor"] = 0.01f;
    FoldWheels(car);
    RaiseViews(car);
    car.Child("CarShadow")["components"]["MeshRenderer"]["material"] = "Effects/HoverShadow";

    Json jets = ModelObject(car, "Jets", Jets(car.layout));
    jets["components"]["MeshRenderer"]["castShadows"] = "Off";
    Json hen = ModelObject(car, "Chicken", Hen());
    hen["active"] = false;
    car.AddChild(jets);
    car.AddChild(hen);

    Json parts = Json::Array({"Chrome", "Windows", "HeadLamps", "TailLamps", "Trim", "Underside", "Interior",
                              "Controls", "racer", "FarBody", "SteeringColumn", "DashBoard", "LicencePlate", "Shade",
                              "Shade2", "car_ao", "Lamps"});
    if (!car.model.bumpers.Empty()) parts.Push("Bumpers");
    for (std::size_t axle = 0; axle < car.layout.axles.size(); ++axle) {
        for (const bool right : {false, true}) parts.Push(WheelName(axle, right));
    }
    car.Component("VovovaFly") =
        Json::Object({{"exterior", "Body"}, {"allNeon", "Jets"}, {"chicken", "Chicken"}, {"trueObjects", parts}});
}

}  // namespace marvek::cars
