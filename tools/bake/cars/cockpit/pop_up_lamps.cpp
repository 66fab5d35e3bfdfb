#include "bake/cars/cockpit/cockpit.h"
#include "bake/cars/look.h"

/// A pair of headlamps that lie flush with the bonnet, and swing up about one hinge behind them.
namespace marvek::cars {
namespace {

constexpr float kLensHeight = 0.115f;  // m
constexpr float kProud = 0.004f;       // of the closed lid, m

/// The right lid's corners on the panels: the two at the hinge, then the outer and inner front ones.
Path LidCorners(const CarTemplate& car, Row row) {
    const Vec2 at = row.Pair("at"), half = row.Pair("size") / 2.0f;
    const Vec2 middle(at.x * car.layout.halfWidth, car.layout.Along(at.y));
    const RayCaster panels(car.model.paint);
    Path corners;
    for (const Vec2& side : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
        const Vec2 plan = middle + side * half;
        const auto hit = panels.Cast({{plan.x, car.layout.height, plan.y}, -kUp});
        if (!hit) row["at"]->Fail("this lies beside the car");
        corners.push_back(hit->point + kUp * kProud);
    }
    return corners;
}

/// Raises the lid until it clears the panels' bulge between its corners.
void ClearPanels(Path& lid, const Shape& paint) {
    const Vec3 middle = (lid[0] + lid[1] + lid[2] + lid[3]) / 4.0f;
    const auto hit = RayCaster(paint).Cast({middle + kUp, -kUp});
    const float lift = hit ? std::max(hit->point.y + kProud - middle.y, 0.0f) : 0;
    for (Vec3& corner : lid) corner.y += lift;
}

}  // namespace

void AddPopUpLamps(CarTemplate& car) {
    const Row row = car.layout.row["cockpit"]["popUpLamps"];
    row->AllowOnly({"at", "size"});
    Path lid = LidCorners(car, row);
    ClearPanels(lid, car.model.paint);

    // They are modelled open, about the hinge, with walls that reach down into the body.
    const Vec3 hinge(0, (lid[0].y + lid[1].y) / 2, lid[0].z);
    const Quat opening = Euler(-std::asin(Clamp01((kLensHeight + 0.04f) / row.Pair("size").y)) * kRadToDeg, 0, 0);
    Path top, foot;
    for (const Vec3& corner : lid) {
        top.push_back(opening * (corner - hinge));
        foot.emplace_back(top.back().x, corner.y - hinge.y - 0.02f, top.back().z);
    }
    Shape pod = Polygon(top).Flip().Paint(kPaint) + Loft({top, foot}, {.closed = true}).Paint(kRubber);
    const Vec3 brow = (top[2] + top[3]) / 2.0f;
    const Vec2 lensSize(row.Pair("size").x - 0.04f, kLensHeight);
    Shape lens = Extrude(RoundCorners(Rectangle(lensSize), 0.02f, 2), 0.012f).Paint(kHeadLens).ProjectUvs(kRight, kUp);
    lens.Move({brow.x, std::min(top[2].y, top[3].y) - 0.012f - kLensHeight / 2, std::max(top[2].z, top[3].z)})
        .AddMirrored();

    const Pose closed{hinge, Inverse(opening)};
    Json lamps = ShownPart("PopUpLamps", car.WriteMesh("PopUpLamps", pod.AddMirrored() + lens), closed);
    lamps["children"].Push(ShownPart("StockGlow", car.WriteMesh("PopUpGlow", Glowing(lens, kForward, kBeamGlow))));
    AddPaint(lamps, "Body", PaintPath(car.name));
    car.AddChild(lamps);
    car.AddChild(Part("PopUpClosed", closed));
    car.AddChild(Part("PopUpOpened", {hinge, Quat()}));
    // Another player's car has no beams, but its lamps glow with either: so it is the glow that opens them.
    car.Component("MovingCarLights") = Json::Object({{"movingFrontLights", "PopUpLamps"},
                                                     {"mflPosClosed", "PopUpClosed"},
                                                     {"mflPosOpened", "PopUpOpened"},
                                                     {"lightsFar", "SpotlightFar"},
                                                     {"lightNear", "PopUpLamps/StockGlow"}});
    car.Component("LightsController")["side_lights"] = Json::Array({"Lamps/StockSide", "PopUpLamps/StockGlow"});
}

}  // namespace marvek::cars
