/*
 * Gathers the light of lamps and houses into squares of the map, then gives each square that has
 * some a single night-only source. The sources become children of one object, which is handed to
 * the land when it is complete; without lamps or houses nothing is added. The recipe writes the
 * pictures which that object names, so the paths in both places must agree.
 */
#include "bake/scenery/settlement_glow.h"

namespace marvek {
namespace {

constexpr float kDistrict = 60;  // what shines within a square of this size becomes one source, m
constexpr float kLampShare = 0.22f, kHouseShare = 0.08f, kBrightest = 0.6f;

struct District {
    Vec3 sum;  ///< of places, each times its share
    float share = 0;
};

}  // namespace

void AddSettlementGlow(Landscape& land) {
    std::map<std::pair<int, int>, District> districts;
    const auto add = [&](const Vec3& place, float share) {
        District& district = districts[{FloorToInt(place.x / kDistrict), FloorToInt(place.z / kDistrict)}];
        // Weighted by share, so that the division below gives a centre drawn towards the brighter
        // things: a lamp at x = 10 and a house at x = 40 give (2.2 + 3.2) / 0.3 = 18.
        district.sum += place * share;
        district.share += share;
    };
    for (const Vec3& bulb : land.PlacesOf(scattered::kLampHalo)) add(bulb, kLampShare);
    for (const auto& [pose, bounds] : land.Footprints()) {
        const Vec3 size = bounds.Size();
        // The smallest side decides, so what is thin or low gives no light.
        if (std::min({size.x, size.y, size.z}) > 2.5f) add(pose.position, kHouseShare);
    }
    if (districts.empty()) return;

    Json glow = Json::Object({{"name", "SettlementGlow"}});
    glow["components"]["GlobalLightmap"] =
        Json::Object({{"lightmap", "Scenery/GlobalLightmap"}, {"add_textures", Json::Array({"Scenery/LampStamp"})}});
    for (const auto& [square, district] : districts) {
        Json& source =
            glow["children"].Push(Json::Object({{"name", "Source"}, {"position", district.sum / district.share}}));
        // Three lamps sum to 0.66 and are held at 0.6.
        source["components"]["GLMLightSource"] =
            Json::Object({{"intensive", std::min(district.share, kBrightest)}, {"lightSourceMode", "night_only"}});
    }
    land.AddObject(glow);
}

RECIPE(SettlementGlow) {
    plan.Add("Pictures", [](Job& job) {
        job.WritePicture("Scenery/GlobalLightmap", Bitmap(1024, 1024));
        job.Write("Scenery/GlobalLightmap.texture.json", R"({"srgb": false, "mipmaps": false})");
        job.WritePicture("Scenery/LampStamp", PaintPicture(4, 4, [](Vec2 uv) {
                             return Color{1, 0.66f, 0.32f, Ramp(0.56f, 0.1f, Distance(uv, Vec2(0.5f)))};
                         }));
    });
}

}  // namespace marvek
