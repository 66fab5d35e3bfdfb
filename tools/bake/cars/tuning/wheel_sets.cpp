/*
 * Bakes each wheel set of the table "wheels" into wheel templates, a shop picture and an entry in
 * the shop's list, and holds the rules that a set must keep. WheelRow resolves a set with its
 * presets first, and the rest works on that full row. A set with a "rear" block yields a second
 * template, its name ending in "_2". The car bakers share WheelRow's rows, TyreKinds and
 * CheckStockWheels, so cars and shop follow the same rules.
 */
#include "bake/cars/tuning/wheel_sets.h"

#include <fmt/format.h>

#include "bake/cars/car_template.h"
#include "bake/cars/tuning/pictures.h"
#include "bake/cars/wheel_model.h"
#include "bake/mesh/model.h"

namespace marvek::cars {
namespace {

constexpr float kLeastGrip = 0.5f, kMostGrip = 0.7f;  // with more, a tall car rolls over

// The smallest and largest radius that the set may take: a radius of 0.34 with a stretch of 0.9 to
// 1.1 gives 0.306 to 0.374.
Vec2 RadiusRange(Row set) {
    return set.Pair("stretch") * set("radius");
}

Json FittingData(Row set) {
    // Both ends of the range are allowed.
    if (set("grip") < kLeastGrip || set("grip") > kMostGrip) set["grip"]->Fail("the grip must be 0.5 to 0.7");
    const Vec2 range = RadiusRange(set);
    const auto [front, rear] = TyreKinds(set);
    return Json::Object({
        {"sidewaysGripFactor", set("grip")},
        {"tiresFront", front},
        {"tiresRear", rear},
        {"radius", set("radius")},
        {"min_radius", range.x},
        {"max_radius", range.y},
        // The game does not scale this one, and the smallest wheel must still have a sidewall.
        {"rim_radius", set("rim") * set.Pair("stretch").x},
        {"wheel_width", set("width")},
        {"wheel_mass", set("mass")},
        {"has_2_part", set.Has("rear")},
    });
}

void BakeWheel(Job& job, const std::string& name, Row set) {
    const std::string path = "Wheels/" + name;
    WheelModel model = BuildWheelModel(set);
    // The rim's material is named after the wheel, so a rear wheel with its own colour gets its
    // own paint under "_2".
    model.rim.SetMaterial(WritePaint(job, "Rim" + name, *set["colour"]));
    Json wheel = Json::Object({{"template", "Cars/Wheel"}, {"name", name}});
    wheel["components"]["UpgradeWheels"] = FittingData(set);
    for (const auto& [part, shape] : {std::pair{"tyre", &model.tyre}, {"rim", &model.rim}, {"wheel_lp", &model.far}}) {
        wheel["overrides"][part]["components"]["MeshRenderer"] = WriteModel(job, path + "/" + part, *shape);
    }
    job.WriteTemplate(path, wheel);
}

// Takes the row by value, because it turns the front wheel's row into the rear one's.
void BakeSet(Job& job, const std::string& name, Json set) {
    BakeWheel(job, name, set);
    job.WritePicture("GUI/Wheels/" + name, WheelPicture(set));
    if (!Row(set).Has("rear")) return;
    // Taking "rear" out before laying it over the row leaves the front's values wherever the rear
    // names none. It also leaves the row without "rear", so the second wheel's has_2_part is
    // false.
    set.Merge(*set.Take("rear"));
    BakeWheel(job, name + "_2", set);
}

/// What the garage's shop starts from.
void BakeShopList(Job& job, const Json& table) {
    Json shop = Json::Object();
    for (const Json::Member& member : table.At("sets").Members()) {
        // Resolved here too, so that a price or radius that a set takes from a preset reaches the
        // shop.
        const Json set = WheelRow(table, member.key);
        shop["components"]["GarageUpgrades"]["wheelUpgrades"].Push(Json::Object({{"model", member.key},
                                                                                 {"en_desc", set.At("EN")},
                                                                                 {"ru_desc", set.At("RU")},
                                                                                 {"radius", set.At("radius")},
                                                                                 {"price", set.At("price")}}));
    }
    job.WriteTemplate("Garage/Tuning/WheelShop", shop);
}

}  // namespace

Json WheelRow(const Json& table, const Json& name) {
    if (!table.At("sets").Find(name.AsString())) name.Fail("there is no wheel set " + name.Dump());
    return ResolveRow(table.At("sets"), table.At("presets"), name.AsString());
}

std::pair<const char*, const char*> TyreKinds(Row set) {
    // Only pairs whose rear grips better than its front, or the car would spin.
    static constexpr std::pair<std::string_view, std::pair<const char*, const char*>> kPairs[] = {
        {"road", {"touring_front", "truck_rear"}},
        {"sport", {"competition_front", "competition_rear"}},
        {"offroad", {"offroad_front", "truck_rear"}},
    };
    for (const auto& [name, pair] : kPairs) {
        if (name == set.Text("tyres")) return pair;
    }
    // There is no fallback pair: the function counts on Fail not returning.
    set["tyres"]->Fail("there are no tyres " + set["tyres"]->Dump());
}

void CheckStockWheels(Row wheels, Row set, float anchor) {
    const Vec2 range = RadiusRange(set);
    if (wheels("radius") < range.x || wheels("radius") > range.y) {
        wheels["radius"]->Fail(
            fmt::format("the set \"{}\" comes with radii of {:.3f} to {:.3f}", wheels.Text("set"), range.x, range.y));
    }
    // The drawn radius may pass while this fails. With a radius of 0.34 and a least stretch of
    // 0.9, a car drawn on 0.31 is within range, but an anchor at 0.33 is below 0.34.
    if (anchor < set("radius")) {
        wheels["set"]->Fail("the set's own radius is above the wheel anchors, so every load would lift the car");
    }
}

RECIPE(Wheels) {
    const Json& table = plan.Table("wheels");
    plan.Add("shop", [&table](Job& job) { BakeShopList(job, table); });
    for (const Json::Member& set : table.At("sets").Members()) {
        if (plan.Table("parts").Find(set.key)) set.value.Fail("a part has this name, and so the same key in the store");
        // The job owns its resolved row, since WheelRow returns a temporary; the shop's job above
        // only refers to the table.
        plan.Add(set.key, [name = set.key, row = WheelRow(table, set.key)](Job& job) { BakeSet(job, name, row); });
    }
}

}  // namespace marvek::cars
