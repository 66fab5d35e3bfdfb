#include "bake/cars/row.h"
#include "bake/recipe.h"

namespace marvek::cars {
namespace {

// The place on the body where the generated cars wear their decals.
constexpr std::string_view kPlace = "sides";

}  // namespace

/// Each decal of the table for each tuned car, under the keys that the car's `CarDecals` reads, and the decal that
/// each of them wears at first: the decals in turn, down the table of cars.
RECIPE(DecalCatalogue) {
    plan.Add("DecalCatalogue", [](Job& job) {
        const std::vector<Json::Member>& decals = job.Table("decals").Members();
        Json descriptions = Json::Array(), worn = Json::Array();
        for (const Json::Member& car : job.Table("cars").Members()) {
            if (!IsTuned(car.value)) continue;
            for (const Json::Member& decal : decals) {
                Json entry = decal.value;
                entry["full_caption"] = fmt::format("{}_{}_{}", car.key, kPlace, decal.key);
                descriptions.Push(std::move(entry));
            }
            const std::string& first = decals[worn.Items().size() % decals.size()].key;
            worn.Push(Json::Object({{"car", car.key}, {"decal", first}}));
        }
        const Json catalogue = Json::Object({{"decals", std::move(descriptions)}, {"worn", std::move(worn)}});
        job.WriteTemplate("Cars/DecalCatalogue",
                          Json::Object({{"components", Json::Object({{"DecalsDB", catalogue}})}}));
    });
}

}  // namespace marvek::cars
