// The dynamometer's bay: the room, the rollers, and the wall screen with its labels.

#include "bake/mesh/contact_shading.h"
#include "bake/mesh/model.h"
#include "bake/scenery/indoors.h"

namespace marvek {
namespace {

// x and z are half extents while y is the full height, so the floor measures 13 by 14 m and the
// ceiling hangs at 4.6 m.
constexpr Vec3 kRoomCorner{6.5f, 4.6f, 7};  ///< the room is centred on the car, m

const Finish kConcrete{"Dyno/Matt", {0.46f, 0.47f, 0.5f}};
const Finish kWall{"Dyno/Matt", {0.8f, 0.82f, 0.85f}};
const Finish kFoam{"Dyno/Matt", {0.24f, 0.26f, 0.3f}};
const Finish kOrange{"Dyno/Gloss", {0.95f, 0.42f, 0.1f}};
const Finish kYellow{"Dyno/Matt", {0.95f, 0.76f, 0.16f}};
const Finish kDark{"Dyno/Gloss", {0.13f, 0.14f, 0.16f}};
const Finish kSteel{"Dyno/Gloss", {0.68f, 0.7f, 0.74f}};
const Finish kLamp{"Dyno/Glow", {1, 0.98f, 0.92f}};

/// Along x, facing -z, with a stripe and a row of sound-deadening wedges.
Shape Wall(float length, bool deadened) {
    // The slab is turned upright about its own centre first and only then raised by half its
    // height, so its lower edge ends at y = 0.
    Shape wall = Slab({length, kRoomCorner.y}).Turn(-90, 0, 0).Move({0, kRoomCorner.y / 2, 0}).Paint(kWall);
    wall += Box({length, 0.9f, 0.04f}).Move({0, 0.45f, 0}).Paint(kFoam);
    wall += Box({length, 0.12f, 0.05f}).Move({0, 0.96f, 0}).Paint(kOrange);
    // Groups of wedges start 1.4 m from the left end and follow every 2.2 m. A 13 m wall gets
    // five, at x = -5.1 to 3.7; the next would be at 5.9, past the limit of 5.5.
    for (float x = 1.4f - length / 2; deadened && x < length / 2 - 1; x += 2.2f) {
        for (int rib = 0; rib < 9; ++rib) {
            // Turned by 45 degrees, a post 0.13 m square is 0.184 m across, so at a pitch of 0.18
            // m the ribs just touch. Half of each lies behind the wall, which leaves a row of
            // ridges.
            wall += Box({0.13f, 2.2f, 0.13f}).Turn(0, 45, 0).Move({x + (rib - 4) * 0.18f, 2.6f, 0}).Paint(kFoam);
        }
    }
    return wall;
}

Shape Floor() {
    Shape floor = Slab({2 * kRoomCorner.x, 2 * kRoomCorner.z}).Paint(kConcrete);
    // The mat lies 4 mm above the concrete and the stripes 8 mm, because faces in the same plane
    // would flicker through each other.
    floor += Slab({4.6f, 6.6f}).Move({0, 0.004f, 0}).Paint(kConcrete.Tinted({0.25f, 0.26f, 0.29f}));
    // The last stripe is meant to start at z = 3.15. The bound of 3.2 leaves room for the rounding
    // that adds up over the steps.
    for (float z = -3.15f; z < 3.2f; z += 0.45f) {
        floor +=
            Polygon(
                {{2.32f, 0.008f, z}, {2.32f, 0.008f, z + 0.22f}, {2.55f, 0.008f, z + 0.4f}, {2.55f, 0.008f, z + 0.18f}})
                .Paint(kYellow)
                .AddMirrored();
    }
    return floor;
}

/// The fan that blows at the radiator stands here, facing -z; its blades turn about its drum's axis.
constexpr Vec3 kFanAxle{0, 0.78f, 4.45f};  ///< m
constexpr Vec3 kFanTurn{-90, 0, 0};        ///< from the drum's upright to its axis, degrees

Shape Fan() {
    // The profile ends on the point where it began, which closes it into a ring with an inner and
    // an outer wall instead of a solid disc.
    Shape drum = Lathe({{0.5f, 0}, {0.58f, 0}, {0.58f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}}, 28).Paint(kOrange);
    drum += Cylinder(0.5f, 0.5f, 0.1f, 28).Paint(kDark) + Cylinder(0.13f, 0.08f, 0.46f, 12).Paint(kSteel);
    // Only the drum is turned, so the foot is added afterwards. The drum reaches from z = 4.45 to
    // 3.95, and 0.25 m back from the axle's z centres the foot under it.
    return drum.Turn(Euler(kFanTurn)).Move(kFanAxle) +
           RoundedBox({1, 0.24f, 0.6f}, 0.04f).Move({0, 0.12f, kFanAxle.z - 0.25f}).Paint(kDark);
}

/// About the drum's axis, which is their y.
Shape FanBlades() {
    // The blades stay in the drum's own upright space. The recipe puts kFanAxle and kFanTurn on
    // their object instead, so they can spin about its y; moving them here as well would apply the
    // placement twice.
    Shape blades;
    for (int blade = 0; blade < 7; ++blade) {
        // The order matters: the blade is pitched about its own length, then pushed outward, then
        // swung to its place in the circle. Its outer corners come to about 0.49 m from the axis,
        // inside the drum's inner radius of 0.5 m.
        blades += Box({0.38f, 0.01f, 0.2f})
                      .Turn(28, 0, 0)
                      .Move({0.29f, 0.32f, 0})
                      .Turn(0, blade * 360.0f / 7, 0)
                      .Paint(kSteel);
    }
    return blades;
}

Shape Room() {
    Shape room = Floor();
    room += Slab({2 * kRoomCorner.x, 2 * kRoomCorner.z}).Turn(180, 0, 0).Move({0, kRoomCorner.y, 0}).Paint(kWall);
    room += Wall(2 * kRoomCorner.x, false).Move({0, 0, kRoomCorner.z});
    // A wall faces -z, so it is set at the positive end and then swung about the room's centre,
    // which brings it to the opposite side still facing inward.
    room += Wall(2 * kRoomCorner.x, true).Move({0, 0, kRoomCorner.z}).Turn(0, 180, 0);
    // The distance is kRoomCorner.x but the length comes from z, since the quarter turn swaps the
    // two. AddMirrored acts on this wall alone, before it joins the room.
    room += Wall(2 * kRoomCorner.z, true).Move({0, 0, kRoomCorner.x}).Turn(0, 90, 0).AddMirrored();
    room += Fan();
    for (const float x : {-4.9f, -3.4f, -1.9f})
        room += ToolChest(kOrange, kDark, kSteel).Move({x, 0, kRoomCorner.z - 0.35f});
    room += Tube({{-kRoomCorner.x, 4.1f, 6.6f}, {0.4f, 4.1f, 6.6f}, {0.7f, 4.25f, 6.6f}, {0.8f, 4.6f, 6.6f}}, 0.22f, 14)
                .Paint(kSteel);
    // This has to run after everything that should be darkened where it touches, and before the
    // lamps, which are added later so that they keep their full colour and darken nothing around
    // them.
    ShadeContacts(room, {.reach = 1.6f, .strength = 0.7f});
    for (const float z : {-4.0f, 0.0f, 4.0f}) {
        room += Box({0.25f, 0.06f, 2.6f}).Move({2.6f, kRoomCorner.y - 0.05f, z}).Paint(kLamp).AddMirrored();
    }
    return room;
}

/// A braked drum on a sledge, about its axis, which runs along x.
Shape Roller() {
    // The origin lies on the axis, and the sledge's underside is this far below it: its centre is
    // at 0.07 - 0.326 and it is 0.14 m high. Whoever places the roller must raise it by as much to
    // stand it on a floor.
    constexpr float kAxisHeight = 0.326f;
    Shape drum = Lathe({{0, -0.3f}, {0.22f, -0.3f}, {0.27f, -0.24f}, {0.27f, 0.24f}, {0.22f, 0.3f}, {0, 0.3f}}, 24)
                     .Paint(kOrange);
    // Five fins, 8 cm apart, stand 2 cm proud of the drum. The 0.012 is about half a fin's
    // thickness, since a cylinder grows upward from its base.
    for (int fin = -2; fin <= 2; ++fin)
        drum += Cylinder(0.29f, 0.29f, 0.025f, 24).Move({0, fin * 0.08f - 0.012f, 0}).Paint(kDark);
    drum += Cylinder(0.12f, 0.12f, 0.7f, 16).Move({0, -0.35f, 0}).Paint(kSteel);
    // The drum is modelled along y and laid down here. The sledge is already upright and joins
    // after the turn.
    return drum.Turn(0, 0, 90) + RoundedBox({0.62f, 0.14f, 0.9f}, 0.03f).Move({0, 0.07f - kAxisHeight, 0}).Paint(kDark);
}

/// The flange and shaft that stand in for a right-hand wheel.
Shape Support() {
    Shape support = Cylinder(0.17f, 0.17f, 0.03f, 20).Move({0, -0.04f, 0}).Paint(kSteel);
    support += Cylinder(0.11f, 0.11f, 0.05f, 16).Paint(kOrange) + Cylinder(0.05f, 0.05f, 0.6f, 6).Paint(kSteel);
    // Each bolt is moved off the axis before it is turned, so the five spread evenly in a circle,
    // 72 degrees apart.
    for (int bolt = 0; bolt < 5; ++bolt) {
        support += Cylinder(0.014f, 0.014f, 0.08f, 6).Move({0.08f, 0, 0}).Turn(0, bolt * 72.0f, 0).Paint(kDark);
    }
    // Everything was built along y; this points the shaft outward along +x.
    return support.Turn(0, 0, -90);
}

/// A text at a pixel of "Dyno/Graph", which is 512 by 448. Seen from the front, the screen's x points to the left.
Json ScreenText(const std::string& name, const Vec2& pixel, float size, const char* anchor, const char* color) {
    // The graph's plot is 424 pixels wide, from 39 to 463, and 0.526 m on the screen. Pixel 39
    // thus lands at x = 0.271 and pixel 463 at -0.255. Rows count upward from the bottom, with 224
    // at the screen's middle height.
    constexpr float kPerPixel = 0.526f / 424;
    const Json text = Json::Object(
        {{"font", "Fonts/Medium"}, {"characterSize", size * kPerPixel}, {"anchor", anchor}, {"color", color}});
    return Json::Object({{"name", name},
                         {"position", Vec3(0.271f - (pixel.x - 39) * kPerPixel, (pixel.y - 224) * kPerPixel, 0.002f)},
                         {"rotation", Vec3(0, 180, 0)},
                         {"components", Json::Object({{"TextMesh", text}})}});
}

Json ScreenLabels() {
    constexpr const char *kTorque = "#7CFF7C", *kPower = "#FF7A70", *kPlain = "#C6DBEB";
    Json labels = Json::Array();
    // Eight rows run evenly from 66 to 394, so number 1 is the lowest. The anchors make the texts
    // grow away from the plot on both sides.
    for (int i = 0; i < 8; ++i) {
        const float row = 66 + 328.0f * i / 7;
        labels.Push(ScreenText(fmt::format("label_NM{}", i + 1), {35, row}, 12, "MiddleRight", kTorque));
        labels.Push(ScreenText(fmt::format("label_PS{}", i + 1), {468, row}, 12, "MiddleLeft", kPower));
    }
    for (int i = 0; i <= 10; ++i) {
        labels.Push(ScreenText(fmt::format("label_rpm{}", i + 1), {39 + 42.4f * i, 50}, 12, "MiddleCenter", kPlain));
    }
    // Only the font, size and colour of this text are kept. As a child of a label that is already
    // turned round, it needs a small offset and no rotation of its own.
    Json tens = ScreenText("x10", {}, 10, "MiddleLeft", kPlain);
    tens.Merge(Json::Object({{"position", Vec3(0.02f, 0, 0)}, {"rotation", Vec3()}}));
    tens["components"]["TextMesh"]["text"] = "x10";
    // The last label must still be label_rpm11 here, so the captions may be pushed only after
    // this.
    labels.Items().back().Merge(Json::Object({{"children", Json::Array({tens})}}));
    labels.Push(ScreenText("Torque_caption", {39, 421}, 18, "MiddleLeft", kTorque));
    labels.Push(ScreenText("Power_caption", {463, 421}, 18, "MiddleRight", kPower));
    return Json::Object({{"children", labels}});
}

}  // namespace

RECIPE(Dynamometer) {
    plan.Add("bay", [](Job& job) {
        // The blades are a child with a mesh of their own, so that they can move while the rest of
        // the room stays one model.
        Json fan = Json::Object({{"name", "FanBlades"}, {"position", kFanAxle}, {"rotation", kFanTurn}});
        fan["components"] = Json::Object(
            {{"MeshRenderer", WriteModel(job, "Dyno/FanBlades", FanBlades())}, {"vint_rotator", Json::Object()}});
        Json room =
            Json::Object({{"components", Json::Object({{"MeshRenderer", WriteModel(job, "Dyno/Room", Room())}})}});
        room["children"] = Json::Array({fan});
        job.WriteTemplate("Dyno/Room", room);
        WriteModelTemplate(job, "Dyno/Roller", Roller());
        WriteModelTemplate(job, "Dyno/Support", Support());
        job.WriteTemplate("Dyno/Labels", ScreenLabels());
    });
}

}  // namespace marvek
