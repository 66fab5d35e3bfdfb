#include "bake/mesh/contact_shading.h"
#include "bake/mesh/model.h"
#include "bake/scenery/props.h"
#include "engine/core/math.h"

// The factory's helicopter, which waits on its pad in the yard with its rotors turning, and its pad.
namespace marvek {
namespace {

using namespace finishes;

constexpr Color kLivery = Rgb(0xF2F2EE), kStripe = Rgb(0x1C4C9C), kBelly = Rgb(0x8A9096), kBlade = Rgb(0x2A2C30);
const Finish kGlass{"Scenery/Window"};
/// Bare metal, in the painted material, so that the machine takes few draws.
const Finish kMetal = kPainted.Tinted(Rgb(0xA4A8AC));
/// The blades' sweep, faint, which a picture of blades that stand still between frames cannot show.
const Finish kBlur{"Factory/RotorBlur", Rgb(0x3A3E44)};

constexpr float kMastHeight = 3.75f;               ///< of the main rotor's hub, m
constexpr float kMastZ = -0.3f;                    ///< m
constexpr float kBladeLength = 6.2f;               ///< from the hub, m
constexpr Vec3 kTailRotor{-0.22f, 2.85f, -8.25f};  ///< its hub, on the left of the fin, m

/// The cabin's cross-section at `z` (from the tail, -2.7, to the nose, 2.9): half its width and height, and the
/// height of its middle.
struct Section {
    float z, halfWidth, halfHeight, middle;
};

constexpr Section kCabin[] = {{-2.7f, 0.42f, 0.42f, 2.05f}, {-2.2f, 0.85f, 0.85f, 1.85f}, {-1.4f, 1.05f, 1.05f, 1.72f},
                              {0.6f, 1.08f, 1.08f, 1.7f},   {1.7f, 1.02f, 1.0f, 1.62f},   {2.4f, 0.82f, 0.82f, 1.5f},
                              {2.8f, 0.45f, 0.52f, 1.4f},   {2.95f, 0.08f, 0.12f, 1.36f}};

Section CabinAt(float z) {
    const auto after = std::ranges::find_if(kCabin, [z](const Section& s) { return s.z >= z; });
    if (after == std::begin(kCabin)) return kCabin[0];
    if (after == std::end(kCabin)) return kCabin[std::size(kCabin) - 1];
    const Section& before = *(after - 1);
    const float t = SmoothStep(InverseLerp(before.z, after->z, z));
    return {z, Lerp(before.halfWidth, after->halfWidth, t), Lerp(before.halfHeight, after->halfHeight, t),
            Lerp(before.middle, after->middle, t)};
}

/// A rounded box in section: a superellipse, from +x up over the roof and back under the floor.
Vec3 Hull(float degrees, float z) {
    constexpr float kSquareness = 0.45f;  // 1 is an ellipse
    const Section section = CabinAt(z);
    const float c = std::cos(glm::radians(degrees)), s = std::sin(glm::radians(degrees));
    const auto bend = [](float value) { return std::copysign(std::pow(std::abs(value), kSquareness), value); };
    return {section.halfWidth * bend(c), section.middle + section.halfHeight * bend(s), z};
}

std::vector<float> Steps(float from, float to, int count) {
    std::vector<float> steps;
    for (int i = 0; i <= count; ++i) steps.push_back(Lerp(from, to, static_cast<float>(i) / count));
    return steps;
}

/// White above, a blue band along the windows' foot, and grey underneath.
Color LiveryAt(const Vec3& position) {
    const Section section = CabinAt(position.z);
    const float height = (position.y - section.middle) / section.halfHeight;
    if (height < -0.55f) return kBelly;
    return height < -0.2f ? kStripe : kLivery;
}

Shape Cabin() {
    const std::vector<float> zs = Steps(kCabin[0].z, kCabin[std::size(kCabin) - 1].z, 28);
    Shape cabin = Sheet(Steps(0, 360, 32), zs, Hull).Paint(kPainted);
    cabin.Edit([](Shape::Vertex& vertex) { vertex.color = LiveryAt(vertex.position); });
    // The glazed nose, and a row of windows down each side of the cabin.
    cabin += Sheet(Steps(15, 165, 12), Steps(1.55f, 2.9f, 10), Hull).Inflate(0.015f).Paint(kGlass);
    cabin += Sheet(Steps(-40, -15, 3), Steps(2.2f, 2.88f, 6), Hull).Inflate(0.015f).Paint(kGlass).AddMirrored();
    for (int i = 0; i < 3; ++i) {
        const float z = -1.2f + 0.85f * i;
        cabin += Sheet(Steps(8, 38, 3), Steps(z, z + 0.6f, 2), Hull).Inflate(0.015f).Paint(kGlass);
        cabin += Sheet(Steps(142, 172, 3), Steps(z, z + 0.6f, 2), Hull).Inflate(0.015f).Paint(kGlass);
    }
    return cabin;
}

Shape TailBoom() {
    const Finish skin = kPainted.Tinted(kLivery);
    Shape tail = Cylinder(0.4f, 0.17f, 6.1f, 14).Turn(-90, 0, 0).Move({0, 2.05f, -2.3f}).Paint(skin);
    tail.Edit([](Shape::Vertex& vertex) {
        vertex.position.y += 0.045f * (-2.3f - vertex.position.z);  // it rises toward the fin
        if (vertex.normal.y < -0.2f) vertex.color = kStripe;
    });
    // The fin sweeps back and up; local x runs toward the tail.
    const Contour fin{{0, 0}, {0.95f, 0}, {1.55f, 1.55f}, {1.1f, 1.65f}, {0.25f, 0.35f}};
    tail += Extrude(fin, 0.12f).Turn(0, 90, 0).Move({0, 2.2f, -7.55f}).Paint(kPainted.Tinted(kStripe));
    tail += Block({-0.85f, 2.28f, -7.1f}, {0.85f, 2.34f, -6.55f}, kPainted.Tinted(kLivery));
    tail += Clad(Cylinder(0.06f, 0.06f, 0.28f, 8), kMetal).Turn(0, 0, 90).Move({0.02f, 2.85f, -8.25f});
    return tail;
}

Shape Engines() {
    Shape top = Clad(RoundedBox({1.15f, 0.62f, 2.7f}, 0.22f, 2), kPainted.Tinted(kLivery)).Move({0, 2.95f, -0.55f});
    top += Clad(Cylinder(0.2f, 0.16f, 0.55f, 10), kTarred).Turn(0, 0, 70).Move({0.5f, 2.95f, -1.5f}).AddMirrored();
    top += Clad(Cylinder(0.2f, 0.14f, 0.5f, 10), kMetal).Move({0, 3.2f, kMastZ});
    return top;
}

Shape Skids() {
    const Finish tube = kPainted.Tinted(Rgb(0x70767C));
    Shape skids;
    for (const float x : {-1.15f, 1.15f}) {
        skids += Clad(Tube({{x, 0.08f, -1.9f}, {x, 0.08f, 1.7f}, {x, 0.18f, 2.05f}, {x, 0.36f, 2.2f}}, 0.06f, 8), tube);
        for (const float z : {-1.3f, 1.1f}) skids += Strut({x, 0.08f, z}, {x * 0.55f, 0.85f, z}, 0.05f, tube);
    }
    return skids;
}

Shape Body() {
    Shape body = Cabin() + TailBoom() + Engines() + Skids();
    ShadeContacts(body, {.reach = 1.2f, .strength = 0.55f, .rays = 16, .ground = 0.0f});
    return body;
}

/// Four blades about a hub, turning about +y, and the faint disc of their sweep.
Shape MainRotor() {
    Shape rotor = Clad(Cylinder(0.28f, 0.22f, 0.22f, 12), kMetal).Move({0, -0.11f, 0});
    for (int i = 0; i < 4; ++i) {
        Shape blade = Block({-0.17f, -0.025f, 0.2f}, {0.17f, 0.025f, kBladeLength}, kPainted.Tinted(kBlade));
        blade += Block({-0.171f, -0.026f, kBladeLength - 0.45f}, {0.171f, 0.026f, kBladeLength}, kSignalRed);
        rotor += blade.Turn(1.5f, 90.0f * i, 0);
    }
    const Contour sweep{{0.3f, 0}, {0.5f * kBladeLength, 0.03f}, {kBladeLength, 0.08f}};
    rotor += Lathe(sweep, 36).Move({0, -0.08f, 0}).Paint(kBlur).Edit([](Shape::Vertex& vertex) {
        vertex.color.a = 0.4f * Ramp(0.3f, kBladeLength, Length(Vec2(vertex.position.x, vertex.position.z)));
    });
    return rotor;
}

Shape TailRotor() {
    Shape rotor = Clad(Cylinder(0.1f, 0.1f, 0.12f, 8), kMetal).Move({0, -0.06f, 0});
    for (int i = 0; i < 2; ++i) {
        Shape blade = Block({-0.08f, -0.015f, 0.08f}, {0.08f, 0.015f, 1.15f}, kPainted.Tinted(kLivery));
        blade += Block({-0.081f, -0.016f, 0.85f}, {0.081f, 0.016f, 1.15f}, kSignalRed);
        rotor += blade.Turn(0, 180.0f * i, 0);
    }
    return rotor;
}

/// A square of concrete with the yellow ring and letter of a landing place.
Shape Pad() {
    constexpr float kHalf = 6.5f, kThick = 0.12f;
    const Finish yellow = kPainted.Tinted(Rgb(0xE0B828)), white = kChalk;
    Shape pad = Block({-kHalf, -0.2f, -kHalf}, {kHalf, kThick, kHalf}, kCement);
    Path ring;
    for (const Vec2& point : Arc(5.0f, 0, 352.5f, 47)) ring.emplace_back(point.x, kThick + 0.01f, point.y);
    pad += Clad(Sweep(Oriented({{-0.2f, 0}, {0.2f, 0}, {0.2f, 0.01f}, {-0.2f, 0.01f}}), ring, {.loop = true}), yellow);
    const float top = kThick + 0.005f;
    pad += Block({-1.6f, top, -2.2f}, {-0.95f, top + 0.01f, 2.2f}, white).AddMirrored();
    pad += Block({-1.0f, top, -0.3f}, {1.0f, top + 0.01f, 0.3f}, white);
    constexpr float kBorder = kHalf - 0.35f;
    for (const float x : {-kBorder, kBorder}) {
        pad += Block({x - 0.15f, top, -kBorder}, {x + 0.15f, top + 0.01f, kBorder}, white);
        pad += Block({-kBorder, top, x - 0.15f}, {kBorder, top + 0.01f, x + 0.15f}, white);
    }
    return pad;
}

Json Part(std::string_view name, const Vec3& position, const Vec3& rotation, Json renderer) {
    Json part = Json::Object({{"name", name}, {"position", position}, {"rotation", rotation}});
    part["components"] = Json::Object({{"MeshRenderer", std::move(renderer)}, {"vint_rotator", Json::Object()}});
    return part;
}

void WriteHelicopter(Job& job) {
    Json heli = Json::Object({{"name", "Helicopter"}});
    heli["components"] = Json::Object(
        {{"MeshRenderer", WriteModel(job, "Factory/Helicopter/Body", Body())},
         {"BoxCollider", Json::Object({{"center", Vec3(0, 1.7f, 0.1f)}, {"size", Vec3(2.3f, 2.6f, 5.8f)}})},
         {"Heli_flyout", Json::Object()}});
    heli["children"] = Json::Array(
        {Part("MainRotor", {0, kMastHeight, kMastZ}, {}, WriteModel(job, "Factory/Helicopter/MainRotor", MainRotor())),
         // Laid on its side, so that its upright is the helicopter's left.
         Part("TailRotor", kTailRotor, {0, 0, 90}, WriteModel(job, "Factory/Helicopter/TailRotor", TailRotor()))});
    job.WriteTemplate("Factory/Helicopter", heli);
}

}  // namespace

RECIPE(Helicopter) {
    plan.Add("Helicopter", WriteHelicopter);
    plan.Add("Pad", [](Job& job) {
        Json pad = Json::Object({{"name", "Helipad"}});
        pad["components"] = Json::Object({{"MeshRenderer", WriteModel(job, "Factory/Helipad", Pad())}});
        job.WriteTemplate("Factory/Helipad", pad);
    });
}

}  // namespace marvek
