#include "bake/cars/finishes.h"
#include "bake/mesh/contact_shading.h"
#include "bake/mesh/model.h"
#include "bake/mesh/solids.h"

/// The building of "Driving/ServiceBay".
namespace marvek::cars {
namespace {

constexpr Vec3 kHalf{3.5f, 0, 5.5f};  // m
constexpr float kEaves = 4.2f;
constexpr float kFascia = 0.9f;
constexpr Vec3 kPost{0.25f, kEaves, 0.25f};
constexpr Vec3 kPostPlaces[] = {{3.2f, 0, 5.1f}, {3.2f, 0, 0}, {3.2f, 0, -5.1f}};

const Finish kBlue = kMatt.Tinted({0.1f, 0.33f, 0.68f}), kYellow = kMatt.Tinted({0.95f, 0.76f, 0.12f});
const Finish kConcrete = kMatt.Tinted(Grey(0.58f)), kWhitewash = kMatt.Tinted(Grey(0.88f));
const Finish kRed = kMatt.Tinted({0.72f, 0.12f, 0.1f});
const Finish kFlagCloth{"Driving/ServiceFlag"};

// A flag flies from a pole at the front corner away from the road, above the roof and across the way in, so that a
// driver who comes along the road sees it from afar.
constexpr Vec3 kFlagpole{4.8f, 0, -6.5f};
constexpr float kFlagpoleHeight = 7.5f, kFlagpoleRadius = 0.06f;  // m
constexpr Vec2 kFlagSize{2.4f, 1.6f};                             // m, along and down
constexpr float kFoldDepth = 0.16f;                               // m, at the free end
constexpr float kFoldsAlong = 1.5f;
constexpr float kFlagTravel = 0.45f;  // of the cloth's width a second, as its ripples run out

// An amber beacon turns on the roof at the front corner by the road; after dark it glows, so that the bay is found.
constexpr Vec3 kBeacon{-kHalf.x + 0.5f, kEaves + kFascia, -kHalf.z + 0.5f};
constexpr float kBeaconRadius = 0.2f, kBeaconHeight = 0.32f;  // m
const Finish kBeaconGlass{"Driving/Beacon"};

Shape Shelter() {
    Shape shelter = BoxBetween(-kHalf + kUp * kEaves, kHalf + kUp * (kEaves + kFascia)).Paint(kBlue);
    shelter += BoxBetween(-kHalf * 1.01f + kUp * (kEaves - 0.08f), kHalf * 1.01f + kUp * kEaves).Paint(kWhitewash);
    for (const Vec3& place : kPostPlaces) {
        Shape post = Box(kPost).Move(kUp * kEaves / 2.0f).Paint(kWhitewash);
        post += Box({0.34f, 0.9f, 0.34f}).Move(kUp * 0.45f).Paint(kYellow);
        shelter += post.Move(place).AddMirrored();
    }
    return shelter;
}

Shape Floor() {
    Shape floor = BoxBetween(-kHalf - kUp * 0.2f, kHalf + kUp * 0.02f).Paint(kConcrete);
    const Path outline{{-1.6f, 0.03f, -3.2f}, {1.6f, 0.03f, -3.2f}, {1.6f, 0.03f, 3.2f}, {-1.6f, 0.03f, 3.2f}};
    return floor + Sweep(Rectangle({0.14f, 0.01f}), outline, {.loop = true}).Paint(kYellow);
}

/// Tool chests, tyres and drums, between the posts.
Shape Equipment() {
    Shape chest = RoundedBox({0.5f, 1, 1.1f}, 0.03f).Move(kUp * 0.55f).Paint(kRed);
    for (int i = 0; i < 4; ++i) chest += Box({0.54f, 0.03f, 0.9f}).Move(kUp * (0.3f + 0.2f * i)).Paint(kConcrete);
    Shape tyres;
    for (int i = 0; i < 4; ++i) {
        tyres += Lathe({{0.2f, 0.02f}, {0.32f, 0}, {0.32f, 0.19f}, {0.2f, 0.17f}, {0.2f, 0.02f}}, 12)
                     .Move(kUp * 0.2f * float(i));
    }
    Shape side = chest.Move({3.1f, 0, 1.4f}) + tyres.Paint(kRubber).Move({3.1f, 0.02f, -1.2f});
    side += Cylinder(0.29f, 0.29f, 0.88f, 12).Paint(kBlue).Move({3.1f, 0.02f, -2.1f});
    return side + Shape(side).Turn(0, 180, 0);
}

Shape Flagpole() {
    Shape pole = Cylinder(kFlagpoleRadius * 1.6f, kFlagpoleRadius, kFlagpoleHeight, 8).Paint(kWhitewash);
    pole += Sphere(kFlagpoleRadius * 1.8f, 8).Move(kUp * kFlagpoleHeight).Paint(kYellow);
    pole += Cylinder(0.3f, 0.3f, 0.2f, 10).Paint(kConcrete);
    return pole.Move(kFlagpole);
}

Shape BeaconBase() {
    return Cylinder(kBeaconRadius * 1.2f, kBeaconRadius * 1.1f, 0.08f, 14).Paint(kConcrete).Move(kBeacon);
}

/// The cloth hangs from the pole at its origin and flies away from the road, along +x, its folds deeper towards its
/// free end. Its texture's u runs from that end (0) to the pole (1), so that a growing offset carries the folds out.
Shape FlagCloth() {
    std::vector<float> us;
    constexpr int kColumns = 12;
    for (int i = 0; i <= kColumns; ++i) us.push_back(float(i) / kColumns);
    const auto at = [](float u, float v) {
        const float out = 1 - u;
        const float fold = kFoldDepth * out * std::sin(2 * kPi * kFoldsAlong * out);
        return Vec3(out * kFlagSize.x, (v - 1) * kFlagSize.y, fold);
    };
    return Sheet(us, {0, 1}, at).Paint(kFlagCloth).AddBackFaces();
}

/// The turning head: an amber cap with two lenses on opposite sides, which sweep round as it turns.
Shape BeaconHead() {
    const float r = kBeaconRadius;
    Shape head = Lathe({{0, 0}, {r, 0}, {r, kBeaconHeight * 0.8f}, {r * 0.6f, kBeaconHeight}, {0, kBeaconHeight}}, 14);
    head += Box({0.04f, kBeaconHeight * 0.6f, r * 1.3f}).Move({r, kBeaconHeight * 0.4f, 0}).AddMirrored();
    return head.Paint(kBeaconGlass);
}

Json Beacon(Job& job) {
    Json beacon = Json::Object({{"name", "Beacon"}, {"position", kBeacon + kUp * 0.08f}});
    beacon["components"]["MeshRenderer"] = WriteModel(job, "Driving/ServiceBeacon", BeaconHead());
    beacon["components"]["Migalka"] = Json::Object();
    beacon["components"]["Illumination"] = Json::Object();
    return beacon;
}

Json Flag(Job& job) {
    Json flag = Json::Object({{"name", "Flag"}, {"position", kFlagpole + kUp * (kFlagpoleHeight - 0.15f)}});
    flag["components"]["MeshRenderer"] = WriteModel(job, "Driving/ServiceFlag", FlagCloth());
    flag["components"]["QorMoveTexture2D"] =
        Json::Object({{"materials", Json::Array({kFlagCloth.material})}, {"speed", Vec2(kFlagTravel, 0)}});
    return flag;
}

void BakeShelter(Job& job) {
    Shape shape = Shelter() + Equipment() + Flagpole() + BeaconBase();
    ShadeContacts(shape, RayCaster(shape), {.reach = 0.6f, .strength = 0.5f, .rays = 12, .ground = 0});

    Json shelter = Json::Object();
    shelter["components"]["MeshRenderer"] = WriteModel(job, "Driving/ServiceShelter", shape + Floor());
    for (const Vec3& place : kPostPlaces) {
        for (const float side : {-1.0f, 1.0f}) {
            const Vec3 middle(side * place.x, kEaves / 2, place.z);
            shelter["components"]["BoxCollider"].Push(Json::Object({{"center", middle}, {"size", kPost}}));
        }
    }
    shelter["components"]["BoxCollider"].Push(Json::Object(
        {{"center", kFlagpole + kUp * (kFlagpoleHeight / 2)}, {"size", Vec3(0.2f, kFlagpoleHeight, 0.2f)}}));
    shelter["children"].Push(Flag(job));
    shelter["children"].Push(Beacon(job));
    job.WriteTemplate("Driving/ServiceShelter", shelter);
}

}  // namespace

RECIPE(ServiceShelter) {
    plan.Add("shelter", BakeShelter);
}

}  // namespace marvek::cars
