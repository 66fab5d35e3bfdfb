/*
 * Plans one job for each row of the table "cars", and in it builds the layout, the model and then
 * the template, which is written once every step has added its share. Presets and wheel sets are
 * resolved while planning, so a job starts from finished rows.
 */
#include "bake/cars/car_template.h"
#include "bake/cars/cockpit/cockpit.h"
#include "bake/cars/cockpit/hands.h"
#include "bake/cars/effects.h"
#include "bake/cars/look.h"
#include "bake/cars/tuning/upgradable.h"
#include "bake/cars/tuning/wheel_sets.h"
#include "bake/cars/wheel_model.h"

namespace marvek::cars {
namespace {

// Scaled by the same ratio as the wheels on the axles, so the spare matches them.
Shape SpareWheel(const CarLayout& layout, Row set) {
    WheelModel model = BuildWheelModel(set);
    Shape spare = model.tyre + model.rim.Tint(set["colour"]->AsColor()).SetMaterial(kGloss.material);
    return spare.Scale(Vec3(layout.wheelRadius / set("radius")));
}

void BakeCar(Job& job, const std::string& name, Row row, Row wheelSet, bool tuned) {
    const CarLayout layout(row);
    const CarModel model = BuildCarModel(layout, SpareWheel(layout, wheelSet));
    CarTemplate car(job, name, layout, model);
    AddMeshes(car);
    AddWheels(car, wheelSet);
    AddAnchors(car);
    AddSimulation(car);
    AddCockpit(car);
    AddHands(car);
    AddLook(car);
    if (tuned) AddDecals(car);
    AddUpgradable(car, wheelSet);
    AddGroundShadows(car);
    AddDamage(car);
    AddFlying(car);
    car.Write();
}

}  // namespace

RECIPE(Cars) {
    const Json& rows = plan.Table("cars");
    for (const Json::Member& car : rows.Members()) {
        const Json row = ResolveRow(rows, plan.Table("car_presets"), car.key);
        const Json wheelSet = WheelRow(plan.Table("wheels"), row.At("wheels").At("set"));
        // The rows are captured by value because they are locals of the loop. `tuned` comes from
        // the car's own entry, before presets are merged in.
        plan.Add(car.key, [name = car.key, row, wheelSet, tuned = IsTuned(car.value)](Job& job) {
            BakeCar(job, name, row, wheelSet, tuned);
        });
    }
}

}  // namespace marvek::cars
