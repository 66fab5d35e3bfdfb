#include "bake/cars/car_template.h"
#include "bake/cars/effects.h"
#include "bake/cars/wheel_model.h"
#include "bake/mesh/model.h"

namespace marvek::cars {
namespace {

Json WheelRow(const Json& table, const Json& name) {
    if (!table.At("sets").Find(name.AsString())) name.Fail("there is no wheel set " + name.Dump());
    return ResolveRow(table.At("sets"), table.At("presets"), name.AsString());
}

void BakeWheel(Job& job, const std::string& name, Row row) {
    const std::string path = "Wheels/" + name;
    WheelModel model = BuildWheelModel(row);
    model.rim.SetMaterial(WritePaint(job, "Rim" + name, *row["colour"]));
    Json wheel = Json::Object({{"template", "Cars/Wheel"}, {"name", name}});
    for (const auto& [part, shape] : {std::pair{"tyre", &model.tyre}, {"rim", &model.rim}, {"wheel_lp", &model.far}}) {
        wheel["overrides"][part]["components"]["MeshRenderer"] = WriteModel(job, path + "/" + part, *shape);
    }
    job.WriteTemplate(path, wheel);
}

Shape SpareWheel(const CarLayout& layout, Row set) {
    WheelModel model = BuildWheelModel(set);
    Shape spare = model.tyre + model.rim.Tint(set["colour"]->AsColor()).SetMaterial(kGloss.material);
    return spare.Scale(Vec3(layout.wheelRadius / set("radius")));
}

void BakeCar(Job& job, const std::string& name, Row row, Row wheelSet) {
    const CarLayout layout(row);
    const CarModel model = BuildCarModel(layout, SpareWheel(layout, wheelSet));
    CarTemplate car(job, name, layout, model);
    AddMeshes(car);
    AddWheels(car, wheelSet);
    AddAnchors(car);
    AddSimulation(car);
    AddGroundShadows(car);
    AddDamage(car);
    AddFlying(car);
    car.Write();
}

}  // namespace

RECIPE(Wheels) {
    const Json& table = plan.Table("wheels");
    for (const Json::Member& set : table.At("sets").Members()) {
        plan.Add(set.key, [name = set.key, row = WheelRow(table, set.key)](Job& job) { BakeWheel(job, name, row); });
    }
}

RECIPE(Cars) {
    const Json& rows = plan.Table("cars");
    for (const Json::Member& car : rows.Members()) {
        const Json row = ResolveRow(rows, plan.Table("car_presets"), car.key);
        const Json wheelSet = WheelRow(plan.Table("wheels"), row.At("wheels").At("set"));
        plan.Add(car.key, [name = car.key, row, wheelSet](Job& job) { BakeCar(job, name, row, wheelSet); });
    }
}

}  // namespace marvek::cars
