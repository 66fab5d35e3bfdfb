/*
 * Dresses a car template with what goes over or under its body: paint slots, lamp covers, neon,
 * decals, plates and a dark patch on the ground. The pieces made here go through ShowMesh, which
 * gives an object its renderer, and AddPaint then looks up the material's slot in that renderer.
 * The body's own renderer must therefore be in the template before AddLook or AddDecals runs, as
 * the paint and the decals are both derived from it.
 */
#include "bake/cars/look.h"

#include <span>

#include "bake/mesh/solids.h"

namespace marvek::cars {
namespace {

const Finish kCover{"Materials/Body/GlassCover"};
const Finish kNeon{"Materials/Body/Neon"};
const Finish kOcclusion{"Materials/Cars/Occlusion"};
const Finish kDecal{"Materials/Cars/Decal"};

// m
constexpr float kCoverGap = 0.0015f;
constexpr float kOcclusionHeight = 0.05f;
constexpr float kTubeRadius = 0.012f;

/// How far outside the car's outline, m, and how strong it is there.
struct Fade {
    float beyond, strength;
};

// Entries run from the inside outwards, because Pool fills the first ring. `beyond` has to stay
// above -0.45, the corner radius, or that ring's arcs would have no positive radius.
constexpr Fade kOcclusionFade[] = {{-0.3f, 1}, {0.2f, 0}};
constexpr Fade kGlowFade[] = {{-0.3f, 0.95f}, {0, 0.85f},     {0.18f, 0.62f}, {0.4f, 0.36f},
                              {0.7f, 0.16f},  {1.05f, 0.05f}, {1.5f, 0}};

/// A patch of ground under the car that fades outwards, by its vertices' alpha.
Shape Pool(const CarLayout& layout, std::span<const Fade> fades, const Finish& finish) {
    constexpr float kCornerRadius = 0.45f;
    constexpr int kCornerSteps = 3;
    // The arcs are centred on the corners of this inner rectangle, so a `beyond` of 0 falls on the
    // car's outline and each ring is an even distance from it.
    const Vec2 core(layout.halfWidth - kCornerRadius, layout.length / 2 - kCornerRadius);
    std::vector<Path> rings;
    for (const Fade& fade : fades) {
        Path& ring = rings.emplace_back();
        for (int quarter = 0; quarter < 4; ++quarter) {
            const Vec2 corner = core * Vec2(quarter % 3 == 0 ? 1 : -1, quarter < 2 ? 1 : -1);
            for (const Vec2& point : Arc(kCornerRadius + fade.beyond, quarter * 90, quarter * 90 + 90, kCornerSteps)) {
                ring.emplace_back(corner.x + point.x, 0, corner.y + point.y);
            }
        }
    }
    Shape pool = Loft(rings, {.closed = true}) + Polygon(rings.front()).Flip();
    pool.Paint(finish).Edit([&](Shape::Vertex& vertex) {
        const Vec2 place(vertex.position.x, vertex.position.z);
        // Works back from a vertex to its ring: one lying 0.65 m from the core is 0.2 beyond the
        // outline. The nearest entry is taken rather than an equal one because of rounding. This
        // must precede the Move below, as `core` is centred on the origin.
        const float beyond = Length(glm::max(glm::abs(place) - core, 0.0f)) - kCornerRadius;
        vertex.color.a =
            std::ranges::min(fades, {}, [&](const Fade& fade) { return std::abs(fade.beyond - beyond); }).strength;
    });
    return pool.Move({0, 0, (layout.nose + layout.tail) / 2});
}

/// Under each sill, between the wheels.
Shape Tubes(const CarLayout& layout) {
    // Leaves 0.14 m between each end of the tube and the tyre. The tube is straight, so the sill's
    // height counts only at its two ends.
    const float clear = layout.wheelRadius + 0.14f;
    const auto under = [&](float z) { return Vec3(layout.halfWidth - 0.11f, layout.Sill(z) - 2 * kTubeRadius, z); };
    return Tube({under(layout.axles[0].hub.z - clear), under(layout.axles[1].hub.z + clear)}, kTubeRadius, 5)
        .Paint(kNeon)
        .AddMirrored();
}

// Replaces the object's renderer and returns the object itself, so callers can go on to add a
// paint or a position.
Json& ShowMesh(CarTemplate& car, std::string_view path, const std::string& name, const Shape& shape) {
    Json& object = car.Override(path);
    object["components"]["MeshRenderer"] = car.WriteMesh(name, shape);
    return object;
}

/// A decal lies on the body's own mesh, whose texture coordinates see it from the side.
Json DecalOverBody(CarTemplate& car) {
    // A copy, so the body keeps its own materials. Each slot is overwritten instead of the list
    // being shortened, which keeps one material for each part of the shared mesh.
    Json renderer = car.Override("Body")["components"]["MeshRenderer"];
    for (Json& material : renderer["materials"].Items()) material = kDecal.material;
    return renderer;
}

/// A picture of the player's own, named after the car, over its sides.
void AddPictureDecal(CarTemplate& car) {
    Json& picture = car.Override("Decals/picture_sides");
    picture["components"]["MeshRenderer"] = DecalOverBody(car);
    picture["components"]["CarDecal"] = Json::Object({{"Carname", car.name}});
}

void AddCovers(CarTemplate& car) {
    // `lenses` is a copy of the lamps, so inflating it leaves the model's own lenses as they are.
    // The name serves as object path, mesh name and part type at once.
    for (auto [name, lenses] : {std::pair{"Shade", car.model.headLamps}, {"Shade2", car.model.tailLamps}}) {
        AddPaint(ShowMesh(car, name, name, lenses.Inflate(kCoverGap).Paint(kCover)), name, kCover.material);
    }
}

void AddNeon(CarTemplate& car) {
    AddPaint(ShowMesh(car, "Neon", "Neon", Tubes(car.layout)), "Neon", kNeon.material);
    // The glow is a mesh of its own but carries the same part type as the tubes, so one choice of
    // paint covers both.
    const Shape glow = Pool(car.layout, kGlowFade, kNeon.Tinted(kBlack));
    AddPaint(ShowMesh(car, "Neon/Glow", "NeonGlow", glow), "Neon", kNeon.material);
}

}  // namespace

void AddPaint(Json& object, std::string_view part, std::string_view material) {
    // Searches with Find so that an object without a renderer is left untouched, with no empty
    // entries created on the way.
    const Json* components = object.Find("components");
    const Json* renderer = components ? components->Find("MeshRenderer") : nullptr;
    const Json* slots = renderer ? renderer->Find("materials") : nullptr;
    if (!slots) return;
    const auto slot = std::ranges::find(slots->Items(), Json(material));
    if (slot == slots->Items().end()) return;
    // The number is the position in the list, so a material in the third slot gives 2. It is
    // worked out before `object` is written to, since `slot` points into it.
    const Json paint = Json::Object({{"partType", part}, {"material_number", slot - slots->Items().begin()}});
    object["components"]["Paint"] = paint;
}

void AddLook(CarTemplate& car) {
    for (const char* mesh : {"Body", "FarBody"}) AddPaint(car.Override(mesh), "Body", PaintPath(car.name));
    AddPaint(car.Override("Chrome"), "Chrome", kChrome.material);
    AddPaint(car.Override("Windows"), "Windows", kGlass.material);
    AddPaint(car.Override("racer"), "Racer", kSuit.material);
    AddCovers(car);
    AddNeon(car);
    AddPictureDecal(car);
    ShowMesh(car, "car_ao", "Occlusion", Pool(car.layout, kOcclusionFade, kOcclusion))["position"] =
        kUp * kOcclusionHeight;
    Place(car.Override("LicencePlate/Front"), car.model.frontPlate);
    Place(car.Override("LicencePlate/Rear"), car.model.rearPlate);
}

void AddDecals(CarTemplate& car) {
    // The path in "decal_sides" must match the object overridden on the next line.
    car.Component("CarDecals") = Json::Object({{"CarName", car.name}, {"decal_sides", "Decals/Sides"}});
    car.Override("Decals/Sides")["components"]["MeshRenderer"] = DecalOverBody(car);
}

}  // namespace marvek::cars
