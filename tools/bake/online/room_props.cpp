#include "bake/online/room_props.h"

#include <cmath>
#include <numbers>

#include "bake/mesh/model.h"
#include "bake/scenery/props.h"

namespace marvek::room_props {
namespace {

using namespace finishes;

const Finish kBoard{"Scenery/Painted", Rgb(0x1A1C20)};
const Finish kGold{"OnlineMaps/Gold"};
const Finish kRedLamp{"OnlineMaps/RedLamp"}, kGreenLamp{"OnlineMaps/GreenLamp"};
const Finish kSteel{"Scenery/Steel", Rgb(0x8C9298)};

constexpr float kStartArea = 20, kLaneWidth = 7;  ///< of a drag lane's start, m
constexpr float kLeafLength = Gate::kWidth / 2;

Json Placed(const std::string& name, const Vec3& position, float yaw = 0) {
    Json object = Json::Object({{"name", name}, {"position", position}});
    if (yaw != 0) object["rotation"] = Vec3(0, yaw, 0);
    return object;
}

Json Trigger(const Vec3& center, const Vec3& size) {
    return Json::Object({{"center", center}, {"size", size}, {"isTrigger", true}});
}

/// Five columns of a red lamp under a green one, behind visors, on a post beside the track.
Shape StartLights() {
    constexpr float kHeight = 4.2f, kColumn = 0.62f;
    Shape board = Cylinder(0.12f, 0.1f, kHeight, 10).Paint(kSteel);
    board += RoundedBox({5 * kColumn + 0.3f, 1.5f, 0.3f}, 0.06f).Move({0, kHeight + 0.5f, 0}).Paint(kBoard);
    for (int column = 0; column < 5; ++column) {
        const float x = (column - 2) * kColumn;
        for (const auto& [y, lamp] : {std::pair(kHeight + 0.2f, kRedLamp), {kHeight + 0.82f, kGreenLamp}}) {
            board += Cylinder(0.2f, 0.2f, 0.06f, 16).Turn(-90, 0, 0).Move({x, y, -0.15f}).Paint(lamp);
            board += Cylinder(0.27f, 0.27f, 0.03f, 16).Turn(-90, 0, 0).Move({x, y, -0.14f}).Paint(kSteel);
        }
    }
    return board;
}

Contour StarOutline(float outer, float inner) {
    Contour star;
    for (int i = 0; i < 10; ++i) {
        const float angle = std::numbers::pi_v<float> * (0.5f + i / 5.0f), radius = i % 2 ? inner : outer;
        star.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    return star;
}

Shape Star() {
    return Extrude(StarOutline(0.75f, 0.32f), 0.22f, 0.06f).Paint(kGold);
}

/// A speckled hen, 0.45 m tall, that looks along -z.
Shape Chicken() {
    const Finish feathers = kPainted.Tinted(Rgb(0xF2EEE2)), comb = kPainted.Tinted(Rgb(0xD23A2A)),
                 horn = kPainted.Tinted(Rgb(0xE8A830));
    Shape hen = Sphere(0.17f, 12).Scale({1, 0.9f, 1.35f}).Move({0, 0.24f, 0.02f}).Paint(feathers);
    hen += Sphere(0.09f, 10).Move({0, 0.42f, -0.17f}).Paint(feathers);
    hen += Cylinder(0.1f, 0.02f, 0.18f, 8).Turn(-60, 0, 0).Move({0, 0.3f, 0.17f}).Paint(feathers);
    hen += Cylinder(0.028f, 0, 0.07f, 6).Turn(-90, 0, 0).Move({0, 0.41f, -0.25f}).Paint(horn);
    hen += Box({0.02f, 0.07f, 0.1f}).Move({0, 0.51f, -0.17f}).Paint(comb);
    hen += Sphere(0.018f, 6).Move({0.06f, 0.44f, -0.23f}).Paint(kBoard).AddMirrored();
    hen += Cylinder(0.015f, 0.015f, 0.12f, 5).Move({0.05f, 0, 0}).Paint(horn).AddMirrored();
    hen += Sphere(0.11f, 8).Scale({0.35f, 0.8f, 1.2f}).Move({0.15f, 0.25f, 0.02f}).Paint(feathers).AddMirrored();
    return hen;
}

/// Six gores, orange and white.
Shape Ball() {
    Shape ball = Sphere(kBallRadius, 24).Paint(kPainted);
    return ball.Edit([](Shape::Vertex& vertex) {
        const float around = std::atan2(vertex.position.z, vertex.position.x) / std::numbers::pi_v<float> * 3;
        const bool pole = std::abs(vertex.position.y) > 0.93f * kBallRadius;
        vertex.color = pole || static_cast<int>(std::floor(around)) % 2 ? Rgb(0xF4F2EC) : Rgb(0xE8641C);
    });
}

/// A wedge of steel plate on a frame, 8 m long and 1.2 m high at its end.
constexpr float kRampLength = 8, kRampHeight = 1.2f, kRampWidth = 4;

Shape RampModel() {
    const Contour side{{-kRampLength / 2, 0}, {kRampLength / 2, 0}, {kRampLength / 2, kRampHeight}};
    Shape ramp = Extrude(side, kRampWidth, 0.04f).Turn(0, -90, 0).Paint(kPainted.Tinted(Rgb(0x5A6068)));
    for (int i = 0; i < 6; ++i) {
        const float along = -kRampLength / 2 + (i + 0.5f) * kRampLength / 6, rise = (along / kRampLength + 0.5f);
        const float y = rise * kRampHeight + 0.01f;
        ramp += Box({kRampWidth, 0.02f, 0.35f})
                    .Turn(-std::atan(kRampHeight / kRampLength) * 180 / std::numbers::pi_v<float>, 0, 0)
                    .Move({0, y, along})
                    .Paint(i % 2 ? kChalk : kSignalRed);
    }
    return ramp;
}

Json RampTemplate(Job& job) {
    const float slope = std::atan(kRampHeight / kRampLength), degrees = slope * 180 / std::numbers::pi_v<float>;
    constexpr float kPlate = 0.5f;
    const Vec3 up(0, std::cos(slope), -std::sin(slope));
    Json plate = Json::Object({{"name", "Slope"},
                               {"layer", "Road"},
                               {"position", Vec3(0, kRampHeight / 2, 0) - up * (kPlate / 2)},
                               {"rotation", Vec3(-degrees, 0, 0)}});
    plate["components"]["BoxCollider"] = Json::Object(
        {{"size", Vec3(kRampWidth, kPlate, std::hypot(kRampLength, kRampHeight))}, {"material", "Surfaces/Track"}});
    Json back = Json::Object({{"name", "Back"}, {"layer", "Road"}});
    back["components"]["BoxCollider"] = Json::Object(
        {{"center", Vec3(0, kRampHeight / 2, kRampLength / 2 - 0.3f)}, {"size", Vec3(kRampWidth, kRampHeight, 0.6f)}});
    Json ramp = Json::Object({{"components", Json::Object({{"MeshRenderer", WriteModel(job, kRamp, RampModel())}})}});
    ramp["children"] = Json::Array({plate, back});
    return ramp;
}

Shape GateLeaf() {
    const Finish paint = kPainted.Tinted(Rgb(0x2E6A44));
    Shape leaf;
    for (const float y : {0.25f, 1.1f, 1.95f}) leaf += Strut({0.1f, y, 0}, {kLeafLength - 0.1f, y, 0}, 0.05f, paint);
    for (float x = 0.1f; x < kLeafLength; x += kLeafLength / 14 - 0.01f)
        leaf += Strut({x, 0.25f, 0}, {x, 2.1f, 0}, 0.02f, paint);
    leaf += Strut({0.1f, 0.25f, 0}, {kLeafLength - 0.1f, 1.95f, 0}, 0.04f, paint);
    for (const float x : {0.1f, kLeafLength - 0.1f}) leaf += Strut({x, 0.2f, 0}, {x, 2.15f, 0}, 0.05f, paint);
    return leaf;
}

Shape GatePosts() {
    Shape posts;
    for (const float z : {-kLeafLength - 0.3f, kLeafLength + 0.3f})
        posts += Block({-0.25f, 0, z - 0.25f}, {0.25f, 2.6f, z + 0.25f}, kCement);
    posts += Block({-0.12f, 0, Gate::kWidth / 2 + Gate::kLockBeside - 0.12f},
                   {0.12f, 1.1f, Gate::kWidth / 2 + Gate::kLockBeside + 0.12f}, kCement);
    posts += RoundedBox({0.3f, 0.4f, 0.18f}, 0.04f)
                 .Move({0, 1.3f, Gate::kWidth / 2 + Gate::kLockBeside})
                 .Paint(kPainted.Tinted(Rgb(0xE0B030)));
    return posts;
}

}  // namespace

int NetworkId(std::string_view parent, std::string_view name, const Vec3& world) {
    const float sum = (world.x * 300.0f + world.y * 800.0f) + world.z * 10.0f;
    return static_cast<int>(parent.size()) * 92 + static_cast<int>(name.size()) * 7 +
           static_cast<int>(std::nearbyint(sum));
}

Json GateObject(const std::string& name, const Vec3& position) {
    Json gate = Placed(name, position);
    gate["components"]["MeshRenderer"] =
        Json::Object({{"mesh", "OnlineMaps/GatePosts"}, {"material", "Scenery/Painted"}});
    Json children = Json::Array();
    for (const float side : {-1.0f, 1.0f}) {
        const char* leafName = Gate::kLeaves[side > 0];
        Json leaf = Placed(leafName, {0, 0, side * kLeafLength}, 90 * side);
        leaf["components"]["MeshRenderer"] =
            Json::Object({{"mesh", "OnlineMaps/GateLeaf"}, {"material", "Scenery/Painted"}});
        leaf["components"]["BoxCollider"] =
            Json::Object({{"center", Vec3(kLeafLength / 2, 1.15f, 0)}, {"size", Vec3(kLeafLength, 2.1f, 0.2f)}});
        children.Push(leaf);
    }
    children.Push(Placed(Gate::kLock, {0, 0, Gate::kWidth / 2 + Gate::kLockBeside}));
    for (const float z : {-kLeafLength - 0.3f, kLeafLength + 0.3f}) {
        Json post = Placed("Post", {0, 1.3f, z});
        post["components"]["BoxCollider"] = Json::Object({{"size", Vec3(0.5f, 2.6f, 0.5f)}});
        children.Push(post);
    }
    gate["children"] = children;
    return gate;
}

Json DragLane(int number, const Vec3& start, const Vec3& finish, const std::string& zoneMaterial) {
    const std::string name = "Dragzone" + std::to_string(number);
    Json zone = Placed(name, start);
    zone["layer"] = "Zone";
    zone["components"]["BoxCollider"] = Trigger({0, 2, 0}, {kLaneWidth, 4, kStartArea});
    Json pad = Json::Object({{"name", "Pad"},
                             {"position", Vec3(0, 0.03f, 0)},
                             {"rotation", Vec3(90, 0, 0)},
                             {"scale", Vec3(kLaneWidth - 0.4f, kStartArea, 1)}});
    pad["components"]["MeshRenderer"] =
        Json::Object({{"mesh", "Meshes/Quad"}, {"material", zoneMaterial}, {"castShadows", "Off"}});
    zone["children"] = Json::Array({pad});

    Json end = Placed(name + "Finish", finish);
    end["layer"] = "Zone";
    end["components"]["BoxCollider"] = Trigger({0, 2, 0}, {kLaneWidth, 4, 2});
    return Json::Object({{"name", name + "Lane"}, {"children", Json::Array({zone, end})}});
}

void WriteAll(Job& job) {
    WriteModelTemplate(job, kStartLights, StartLights());
    WriteModelTemplate(job, kChicken, Chicken());

    Json star = Json::Object({{"components", Json::Object({{"MeshRenderer", WriteModel(job, kStar, Star())}})}});
    job.WriteTemplate(kStar, star);

    Json ball = Json::Object({{"layer", "Default"}});
    ball["components"]["MeshRenderer"] = WriteModel(job, kBall, Ball());
    ball["components"]["Rigidbody"] = Json::Object({{"mass", 40}, {"linearDamping", 0.15f}, {"angularDamping", 0.4f}});
    ball["components"]["SphereCollider"] = Json::Object({{"radius", kBallRadius}, {"material", "OnlineMaps/Ball"}});
    job.WriteTemplate(kBall, ball);

    job.WriteTemplate(kRamp, RampTemplate(job));
    WriteModel(job, "OnlineMaps/GateLeaf", GateLeaf());
    WriteModel(job, "OnlineMaps/GatePosts", GatePosts());
}

}  // namespace marvek::room_props
