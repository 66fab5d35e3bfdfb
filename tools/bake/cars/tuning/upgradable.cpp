/*
 * Gives a finished car template its tuning child and the tyres that go with its stock wheel set.
 * AddUpgradable first checks that the set fits the car, then writes tyres to the axles, and builds
 * the child from the power curve and the tree of parts that suit the car. It reads and changes the
 * components "Drivetrain" and "Axles", so these must be filled before it runs.
 */
#include "bake/cars/tuning/upgradable.h"

#include "bake/cars/running_gear.h"
#include "bake/cars/tuning/part_tree.h"
#include "bake/cars/tuning/part_work.h"
#include "bake/cars/tuning/wheel_sets.h"

namespace marvek::cars {
namespace {

/// The figures of the brochure.
Json Ratings(CarTemplate& car) {
    const Contour curve = Row(car.Component("Drivetrain")).Points("perfomance");
    // Where several points tie for the peak, the first one counts. The curve must not be empty.
    const Vec2 power = std::ranges::max(curve, {}, Horsepower), torque = std::ranges::max(curve, {}, &Vec2::y);
    // To the nearest hundred: 5640 rpm becomes 5600.
    const auto hundreds = [](float rpm) { return Round(rpm / 100) * 100; };
    return Json::Object({{"car_name", car.name},
                         {"default_wheels", *car.layout.row["wheels"]["set"]},
                         {"powa", Round(Horsepower(power))},
                         {"powa_rpm", hundreds(power.x)},
                         {"moment", Round(torque.y)},
                         {"moment_rpm", hundreds(torque.x)},
                         {"max_rpm", curve.back().x}});
}

/// Every load does the same; this is for the cars that are only shown or driven by the game.
void MountTyres(CarTemplate& car, Row set) {
    const auto [front, rear] = TyreKinds(set);
    const auto mount = [&](Json& axle, const char* kind) {
        axle["tires"] = kind;
        axle["sidewaysGripFactor"] = set("grip");
    };
    Json& axles = car.Component("Axles");
    mount(axles["frontAxle"], front);
    mount(axles["rearAxle"], rear);
    for (Json& axle : axles["otherAxles"].Items()) mount(axle, rear);
}

}  // namespace

void AddUpgradable(CarTemplate& car, Row wheelSet) {
    const CarLayout& layout = car.layout;
    // The wheel anchor lies above the drawn hub by the bump travel, and the axle with less travel
    // decides: a radius of 0.31 with travels of 0.05 and 0.02 gives an anchor at 0.33.
    CheckStockWheels(layout.row["wheels"], wheelSet,
                     layout.wheelRadius + std::min(BumpTravel(layout, 0), BumpTravel(layout, 1)));
    MountTyres(car, wheelSet);

    Json holder = Json::Object({{"name", "Upgradable"}});
    holder["components"]["Upgradable"] = Ratings(car);
    AddRemovablePieces(car);

    // No part would suit wheels that are folded away.
    const PartTree tree =
        layout.row.Flag("flying") ? PartTree() : PartTree(car.job.Table("parts"), TraitsOf(car, wheelSet));
    const Bodywork body(car);
    holder["children"] = Json::Array();
    // A flying car has an empty tree, so it still gets the child, with its ratings but no tree
    // parts.
    for (const PartTree::Part& part : tree.Parts()) holder["children"].Push(BuildPart(car, body, tree, part));
    Json& engine = car.Component("Drivetrain");
    engine["nozzle_limit"] = InjectorSize(car, tree, "");
    CheckParts(holder["children"], car.job.Table("parts"));
    car.AddChild(holder);
}

}  // namespace marvek::cars
