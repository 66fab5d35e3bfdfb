/*
 * Builds the tuning parts that go inside the cabin, and wires up those that the game has to move.
 * AddCabinModel looks the model up by name and runs its function, which shapes the part from the
 * car's cockpit layout and brings it into the car through PartWork. Gauges and dials start from a
 * cluster built by ClusterOf, and their components take needle, angle and factor from that
 * cluster's own settings, so that needle and printed scale agree. Parts that replace stock ones
 * also hide them.
 */
#include "bake/cars/cockpit/cluster.h"
#include "bake/cars/cockpit/cockpit.h"
#include "bake/cars/tuning/part_work.h"

/// The parts that the driver has in view. Metres.
namespace marvek::cars {
namespace {

/// On the dashboard at `x`, facing the driver.
Pose OnDash(const CarLayout& layout, float x, float height) {
    const CockpitLayout& cockpit = layout.cockpit;
    const Vec3 place(x, cockpit.dashTop + height, cockpit.dashFace + 0.02f);
    // Looking from the eye to the place turns the part's +z away from the driver, so what is to be
    // seen lies at its lowest z.
    return {place, LookRotation(place - cockpit.eye)};
}

Cluster ClusterOf(PartWork& work) {
    const Json& designs = work.car.job.Table("instruments");
    const Json design = ResolveRow(designs.At("clusters"), designs.At("presets"), work.part.row.Text("instruments"));
    Cluster cluster = BuildCluster(work.car, work.part.code + "Dial", design);
    for (const Json& material : cluster.backlit.Items()) {
        // Added to the car's list, not put in its place, so the lamps that are there already still
        // light up.
        work.car.Component("AxisCarController")["lightMaterials"].Push(material);
    }
    return cluster;
}

/// The path, from the car's root, of what a cluster's settings name.
std::string NeedleOf(const Cluster& cluster, std::string_view field) {
    return "~/DashBoard/" + cluster.dashBoard.At(field).AsString();
}

/// Stands a single gauge in a cup on one of the car's mounts.
Cluster AddPod(PartWork& work, std::string_view mount) {
    Cluster gauge = ClusterOf(work);
    const float radius = gauge.size.x / 2;
    // The profile starts at the rim, bulges 12 mm towards the driver and closes 7 cm behind the
    // dial. A lathe turns about y, and the quarter turn lays that axis along z.
    Shape cup =
        Lathe({{radius, -0.002f}, {radius + 0.003f, -0.012f}, {radius + 0.005f, 0}, {radius, 0.05f}, {0, 0.07f}}, 20)
            .Turn(90, 0, 0);
    // The foot ends 4 cm below the cup. As the gauge is raised by its radius less 4 cm, the foot's
    // end stays 8 cm under the mount for a gauge of any size, apart from the mount's tilt.
    cup += Box({0.02f, 0.05f, 0.03f}).Move({0, -radius - 0.015f, 0.03f});
    gauge.object["children"].Push(ShownPart("Cup", work.car.WriteMesh(work.part.code + "Cup", cup.Paint(kPlastic))));

    // It hangs under the displays, whose own pose is the binnacle's.
    const Json& place = work.car.Child(mount);
    const Pose& binnacle = work.car.layout.cockpit.instruments;
    // The mount's pose is in the car's space. Undoing the binnacle's rotation and position gives
    // the pose that lands there once the gauge is its child.
    const Quat back = Inverse(binnacle.rotation);
    Place(gauge.object, {back * (place.At("position").AsVec3() - binnacle.position + kUp * (radius - 0.04f)),
                         back * Euler(place.At("rotation").AsVec3())});
    work.Bring(gauge.object, "DashBoard/Displays");
    return gauge;
}

void Tachometer(PartWork& work) {
    const Cluster gauge = AddPod(work, "GaugeMountRight");
    work.Component("UpgradeTacho") =
        Json::Object({{"tacho_needle", NeedleOf(gauge, "tachoMeterNeedleOnBoard")},
                      {"tacho_needle_start_angle", gauge.dashBoard.At("tachoMeterNeedleAngle")},
                      {"RPMFactor", gauge.dashBoard.At("RPMFactor")}});
}

void BoostGauge(PartWork& work) {
    const Cluster gauge = AddPod(work, "GaugeMountLeft");
    work.Component("UpgradeBoostGauge") =
        Json::Object({{"boost_arrow", NeedleOf(gauge, "boost_gauge_arrow")},
                      {"start_angle_boost_arrow", gauge.dashBoard.At("boost_gauge_arrow_start")},
                      {"boost_arrow_factor", gauge.dashBoard.At("boost_gauge_factor")}});
}

void Dials(PartWork& work) {
    Cluster dials = ClusterOf(work);
    const Vec2 fit = work.car.layout.cockpit.instrumentsSize / dials.size;
    // The smaller ratio keeps the dials in shape and inside the panel: if the width allows 1.2 and
    // the height 1.5, they grow by 1.2.
    dials.object["scale"] = std::min(fit.x, fit.y);
    work.Bring(dials.object, "DashBoard/Displays");
    work.Hide("DashBoard/Displays/Cluster");

    const Json& needles = dials.dashBoard;
    work.Component("SwitchDash") = Json::Object({{"db", "~/DashBoard"},
                                                 {"new_speedo_arrow", NeedleOf(dials, "speedoMeterNeedleOnBoard")},
                                                 {"new_tacho_arrow", NeedleOf(dials, "tachoMeterNeedleOnBoard")},
                                                 {"new_RPMfactor", needles.At("RPMFactor")},
                                                 {"new_speedoFactor", needles.At("speedoMeterFactor")},
                                                 {"new_speedoAngle", needles.At("speedoMeterNeedleAngle")},
                                                 {"new_tachoAngle", needles.At("tachoMeterNeedleAngle")}});
}

/// It has a `DashBoard` of its own, which reads the car that it is a child of.
void SpeedDisplay(PartWork& work) {
    const CarLayout& layout = work.car.layout;
    // Half of the box's 5 cm depth is 0.025, so its face lies 1 mm behind the origin, where the
    // digits are. Without that millimetre they would share a plane.
    const Shape box = RoundedBox({0.085f, 0.045f, 0.05f}, 0.008f).Move(kForward * 0.026f).Paint(kRubber);
    Json display = ShownPart("speedoModel", work.car.WriteMesh("SpeedDisplay", box),
                             OnDash(layout, layout.cockpit.eye.x + 0.365f, 0.022f));
    display["children"].Push(TextPart("Digits", {}, 0.04f, {0.4f, 1, 0.5f}, "MiddleCenter"));
    display["components"]["DashBoard"]["digitalSpeedoOnBoard"] = "Digits";
    work.Bring(display);
}

void Navigator(PartWork& work) {
    const CarLayout& layout = work.car.layout;
    Shape unit = RoundedBox({0.15f, 0.1f, 0.016f}, 0.007f).Move(kForward * 0.009f);
    unit += Box({0.03f, 0.06f, 0.02f}).Move({0, -0.05f, 0.025f});
    // The case is painted before the screen is added, so that the screen keeps its own material.
    // It stands 1 mm in front of the case.
    unit = unit.Paint(kRubber) + Card({0.134f, 0.084f}).Paint({"Materials/Cars/Navigator"});
    work.Bring(unit.Place(OnDash(layout, layout.cockpit.eye.x + 0.52f, 0.065f)));
}

/// Small and thick, with three metal spokes and a mark at the top. Like the stock one, it faces along +z.
void SteeringWheel(PartWork& work) {
    constexpr float kGrip = 0.017f;
    // This is the middle of the tube: a stock radius of 0.19 gives 0.165, and the grip's 0.017
    // brings the outer edge to 0.96 of the stock wheel.
    const float radius = work.car.layout.cockpit.steeringRadius * 0.96f - kGrip;
    const Finish accent =
        kGloss.Tinted(work.part.row.Has("accent") ? work.part.row["accent"]->AsColor() : Color(0.85f, 0.15f, 0.12f));
    Shape wheel = Tube(AtDepth(Circle(radius, 28), 0), kGrip, 7, true).Paint(kRubber);
    // Twelve degrees about the top, 1 mm thicker than the rim so that the mark covers it.
    wheel += Tube(AtDepth(Arc(radius, 84, 96, 2), 0), kGrip + 0.001f, 7).Paint(accent);
    // The spoke is drawn upwards, so 180 points straight down and the other two drop 2° below
    // level on either side.
    for (const float angle : {92.0f, 180.0f, 268.0f}) {
        Shape spoke = Extrude({{-0.024f, 0.02f}, {0.024f, 0.02f}, {0.014f, radius}, {-0.014f, radius}}, 0.005f)
                          .Paint(kGloss.Tinted(Grey(0.75f)));
        for (const float at : {0.42f, 0.62f, 0.8f})
            spoke += Extrude(Moved(Circle(0.008f, 8), {0, at * radius}), 0.007f).Paint(kVoid);
        wheel += spoke.Turn(0, 0, angle);
    }
    wheel += Cylinder(0.04f, 0.036f, 0.08f, 12).Turn(90, 0, 0).Move(kForward * -0.07f).Paint(kRubber);
    wheel += Cylinder(0.024f, 0.02f, 0.016f, 12).Turn(90, 0, 0).Paint(accent);
    // As a child of the stock wheel it turns with it; only the stock rim is hidden.
    work.Bring(ShownPart("SportsRim", work.car.WriteMesh("SportsWheel", wheel)), "SteeringColumn/SteeringWheel");
    work.Hide("SteeringColumn/SteeringWheel/Rim");
}

constexpr std::pair<std::string_view, void (*)(PartWork&)> kModels[] = {
    {"tachometer", Tachometer},     {"boostGauge", BoostGauge}, {"dials", Dials},
    {"speedDisplay", SpeedDisplay}, {"navigator", Navigator},   {"steeringWheel", SteeringWheel},
};

}  // namespace

// False for a name that is not in the table, with nothing done to the car.
bool AddCabinModel(PartWork& work, std::string_view model) {
    const auto known = std::ranges::find_if(kModels, [&](const auto& entry) { return entry.first == model; });
    if (known == std::end(kModels)) return false;
    known->second(work);
    return true;
}

}  // namespace marvek::cars
