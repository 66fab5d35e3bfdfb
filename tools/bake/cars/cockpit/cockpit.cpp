/*
 * Adds the working parts of the cabin to a car's template: instruments, gauge mounts, mirror glass
 * and whatever the row's options ask for. The instruments also tie the dashboard and the lamp
 * switch to the objects made here. The part builders at the end are shared with the cluster and
 * dial code.
 */
#include "bake/cars/cockpit/cockpit.h"

#include "bake/cars/cockpit/cluster.h"

namespace marvek::cars {
namespace {

void AddInstruments(CarTemplate& car) {
    const Json& designs = car.job.Table("instruments");
    const Json& name = *car.layout.row["cockpit"]["instruments"];
    // Checked ahead of `ResolveRow` so that the failure is reported on the car's own entry.
    if (!designs.At("clusters").Find(name.AsString())) name.Fail("there are no instruments " + name.Dump());
    const Json design = ResolveRow(designs.At("clusters"), designs.At("presets"), name.AsString());
    Cluster cluster = BuildCluster(car, "Cluster", design);

    // The smaller ratio wins, which fits the cluster without distortion. A space of 0.36 by 0.12
    // and a cluster of 0.30 by 0.15 give 1.2 and 0.8, so the scale is 0.8.
    const Vec2 fit = car.layout.cockpit.instrumentsSize / cluster.size;
    cluster.object["scale"] = std::min(fit.x, fit.y);
    car.Override("DashBoard/Displays")["children"].Push(cluster.object);
    car.Override("DashBoard")["components"]["DashBoard"] = cluster.dashBoard;
    car.Component("AxisCarController")["lightMaterials"] = cluster.backlit;
}

/// Tuning parts stand their own gauges here, on the dashboard to either side of the hood, facing the driver.
void AddGaugeMounts(CarTemplate& car) {
    const CockpitLayout& cockpit = car.layout.cockpit;
    const float aside = cockpit.instrumentsSize.x / 2 + 0.075f;
    for (const auto& [name, side] : {std::pair{"GaugeMountLeft", -1.0f}, {"GaugeMountRight", 1.0f}}) {
        const Vec3 place(cockpit.eye.x + side * aside, cockpit.dashTop + 0.045f, cockpit.dashFace + 0.02f);
        // +z points away from the eye, so the driver sees the -z side, the one that instruments
        // are read from.
        car.AddChild(Part(name, {place, LookRotation(place - cockpit.eye)}));
    }
}

void AddMirrorGlass(CarTemplate& car) {
    const CockpitLayout& cockpit = car.layout.cockpit;
    const Vec2 size = cockpit.mirrorSize;
    Shape glass = Polygon(AtDepth(RoundCorners(Rectangle(size), 0.012f, 3), -0.001f)).Flip().Paint({"Effects/Mirror"});
    // Dividing by the size and adding a half spreads the image once over the glass: at a width of
    // 0.2, x from -0.1 to 0.1 gives 0 to 1.
    glass.ProjectUvs(kRight / size.x, kUp / size.y, Vec2(0.5f));
    Place(car.Override("Cockpit/Mirror"), cockpit.mirror)["components"]["MeshRenderer"] =
        car.WriteMesh("Mirror", glass);
}

}  // namespace

Json Part(std::string_view name, const Pose& pose) {
    Json part = Json::Object({{"name", name}});
    return Place(part, pose);
}

Json ShownPart(std::string_view name, Json renderer, const Pose& pose) {
    Json part = Part(name, pose);
    renderer["castShadows"] = "Off";
    part["components"]["MeshRenderer"] = std::move(renderer);
    return part;
}

Json TextPart(std::string_view name, const Vec3& place, float height, const Color& color, std::string_view anchor) {
    Json part = Part(name, {place, Quat()});
    part["components"]["TextMesh"] =
        Json::Object({{"font", "Fonts/Bold"}, {"characterSize", height}, {"color", color}, {"anchor", anchor}});
    return part;
}

void AddCockpit(CarTemplate& car) {
    const Row options = car.layout.row["cockpit"];
    AddInstruments(car);
    AddGaugeMounts(car);
    AddMirrorGlass(car);
    AddLampGlow(car);
    if (options.Flag("infoScreen")) AddInfoScreen(car);
    // The info screen takes precedence when a row asks for both.
    if (options.Flag("navigator") && !options.Flag("infoScreen")) AddNavigator(car);
    if (options.Has("popUpLamps")) AddPopUpLamps(car);
    if (car.layout.row["chassis"].Flag("movingAxles")) AddMovingAxles(car);
}

}  // namespace marvek::cars
