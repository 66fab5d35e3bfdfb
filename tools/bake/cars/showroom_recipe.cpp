/*
 * Lists the cars for the garage and writes the list out as a job. Each row's section is laid over
 * the default and turned into an entry, which carries its place only until the entries are sorted.
 * The list is built while the plan is made, so a mistake in the tables shows before the job runs.
 */
#include <map>

#include "bake/cars/showroom.h"
#include "bake/recipe.h"

namespace marvek::cars {
namespace {

/// A row's own section over the default: a car is never shown as the one that it is like.
std::optional<Json> ShowroomOf(const Json::Member& row, const Json& defaults) {
    const Json* own = row.value.Find("showroom");
    // A null section keeps the car out of the garage, while a row with no section at all is shown
    // with the defaults.
    if (own && own->IsNull()) return {};
    Json section = defaults;
    if (own) {
        // This has to come before the merge, after which a misspelt field could no longer be told
        // from a known one.
        for (const auto& [key, value] : own->Members()) {
            if (!defaults.Find(key)) value.Fail("unknown field \"" + key + "\"");
        }
        section.Merge(*own);
    }
    const Json& title = section.At("title");
    const auto titleIn = [&](std::size_t language) {
        // Without a title both languages show the row's key; otherwise the pair is English, then
        // Russian.
        return title.IsNull() ? row.key : title.Items(2)[language].AsString();
    };
    Json entry = Json::Object({{"name", row.key},
                               {"EN", titleIn(0)},
                               {"RU", titleIn(1)},
                               {"topPrice", section.At("topPrice").AsBool()},
                               {"orbit", section.At("orbit").AsFloat()},
                               {"rollers", section.At("rollers").AsBool()}});
    if (const Json& place = section.At("place"); !place.IsNull()) entry["place"] = place.AsInt();
    return entry;
}

}  // namespace

// Those with a place by it, each place once; then the others in the order of their rows.
Json ShowroomCatalogue(const Json& rows, const Json& presets) {
    const Json& defaults = presets.At("default").At("showroom");
    std::map<int, Json> placed;
    Json unplaced = Json::Array();
    for (const Json::Member& row : rows.Members()) {
        std::optional<Json> entry = ShowroomOf(row, defaults);
        if (!entry) continue;
        // Taken out of the entry, so that the place orders the list but is not written with it.
        const std::optional<Json> place = entry->Take("place");
        if (!place) {
            unplaced.Push(std::move(*entry));
        } else if (!placed.emplace(place->AsInt(), std::move(*entry)).second) {
            row.value.At("showroom").At("place").Fail("another car has this place");
        }
    }
    Json order = Json::Array();
    // The map runs by rising place, and gaps do no harm: places 5 and 20 come out next to each
    // other.
    for (auto& [place, entry] : placed) order.Push(std::move(entry));
    for (Json& entry : unplaced.Items()) order.Push(std::move(entry));
    return order;
}

RECIPE(Showroom) {
    const Json order = ShowroomCatalogue(plan.Table("cars"), plan.Table("car_presets"));
    plan.Add("Cars", [order](Job& job) { job.Write("Garage/Cars.cars.json", order.Dump()); });
}

}  // namespace marvek::cars
