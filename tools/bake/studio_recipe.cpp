/*
 * Builds the showroom as one model from a lathed shell, a podium and a ring of wall lights. The
 * parts are made with the floor at height 0 and lowered together at the end. Two finishes serve
 * them all, with shades coming from tints and vertex colours.
 */
#include "bake/mesh/model.h"
#include "bake/mesh/solids.h"

namespace marvek {
namespace {

constexpr float kRoomRadius = 13;      // m
constexpr float kRoomHeight = 8;       // m
constexpr float kPodiumRadius = 3.3f;  // m
constexpr float kPodiumHeight = 0.14f;
constexpr int kSides = 96;

const Finish kShell{"Backgrounds/Studio/Shell"};
const Finish kGlow{"Backgrounds/Studio/Glow"};

/// A floor that curves up into the wall, lightest round the podium.
Shape Room() {
    // Runs from the top of the wall down and in to the podium. The shading sits on vertices, so
    // the long stretches are subdivided to give it steps.
    const Contour corner{{kRoomRadius, kRoomHeight}, {kRoomRadius, 0}, {kPodiumRadius, 0}};
    Shape room = Lathe(Subdivided(RoundCorners(corner, 1.5f, 6, false), 0.5f, false), kSides).Paint(kShell);
    return room.Edit([](Shape::Vertex& vertex) {
        // Adding the height lets the floor's shade run on up the wall; it is darkest from a sum of
        // 16 m.
        const float away = Length(Vec2(vertex.position.x, vertex.position.z)) + vertex.position.y;
        vertex.color = Lerp(Color{0.4f, 0.43f, 0.5f}, Color{0.11f, 0.13f, 0.18f},
                            SmoothStep(InverseLerp(0, kRoomRadius + 3, away)));
    });
}

Shape Podium() {
    const Contour profile{{kPodiumRadius, 0}, {kPodiumRadius, kPodiumHeight}, {0, kPodiumHeight}};
    Shape podium = Lathe(RoundCorners(profile, 0.03f, 3, false), kSides).Paint(kShell.Tinted({0.46f, 0.49f, 0.55f}));
    // Lifted 4 mm, because in the plane of the podium's top the two surfaces would flicker through
    // each other.
    const Contour rim{{kPodiumRadius - 0.12f, kPodiumHeight + 0.004f}, {kPodiumRadius - 0.17f, kPodiumHeight + 0.004f}};
    return podium + Lathe(rim, kSides).Paint(kGlow);
}

/// Leaning like the word mark.
Shape WallLights() {
    constexpr int kCount = 28;
    Shape lights;
    for (int i = 0; i < kCount; ++i) {
        // The order matters: each bar leans about its own middle, moves out to 0.3 m from the
        // wall, and only then swings round the room, 360 / 28 or about 12.9 degrees from the last.
        lights +=
            Box({0.07f, 3, 0.07f}).Turn(0, 0, -13).Move({0, 2.6f, kRoomRadius - 0.3f}).Turn(0, i * 360.0f / kCount, 0);
    }
    return lights.Paint(kGlow.Tinted({0.62f, 0.7f, 0.85f}));
}

}  // namespace

/// A round showroom whose podium's top is the origin.
RECIPE(Studio) {
    plan.Add("room", [](Job& job) {
        WriteModel(job, "Backgrounds/Studio/Room", (Room() + Podium() + WallLights()).Move({0, -kPodiumHeight, 0}));
    });
}

}  // namespace marvek
