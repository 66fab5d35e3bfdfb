/*
 * Assembles a car from its layout, once in full and once as a coarse model for the distance. A
 * Bodyshell starts with the panels; the steps of MakeOutside cut them and add parts, and the near
 * model then gets doors, plates, underside and interior. At the end Take moves triangles out by
 * material into the fields of the model, so the order of those calls decides what is shaded, what
 * casts shade and what is left over as trim.
 */
#include "bake/cars/car_model.h"

#include "bake/mesh/contact_shading.h"
#include "bake/mesh/convex.h"
#include "bake/mesh/simplify.h"

namespace marvek::cars {
namespace {

constexpr std::size_t kFarTriangles = 760;  // which leaves room for the wheels in a thousand

constexpr ContactShading kOutsideShade{.reach = 0.3f, .strength = 0.7f, .rays = 10, .ground = 0};
constexpr ContactShading kUnderShade{.reach = 0.6f, .strength = 0.8f, .rays = 8, .ground = 0};
constexpr ContactShading kInsideShade{.reach = 0.3f, .strength = 0.62f, .rays = 14};

Shape Panels(const CarLayout& layout, Detail detail) {
    Shape cabin = layout.cabin.Build(detail).Paint(kPaint);
    const Row form = layout.row["cabin"];
    if (form.Has("top")) {
        const float gutter = layout.cabin.At(Hull::kNose, layout.cabin.edgeLevel).y;
        // CutOut removes what lies above the gutter from the cabin and returns it, so it can go
        // back in with its own finish.
        cabin += CutOut(cabin, {{{0, gutter, 0}, -kUp}}).Paint(ReadFinish(*form["top"]));
    }
    Shape body = TwoToned(layout.body.Build(detail).Paint(kPaint), layout);
    if (layout.bonnet) body += layout.bonnet->Build(detail).Paint(kPaint);
    if (detail == Detail::Near) {
        Region underCabin = Prism(Shrunk(layout.cabin.Plan(0), 0.015f), kRight, kForward);
        // A floor 15 cm under the belt line limits the cut, so the top of the body opens below the
        // cabin and its lower panels stay. The piece cut out is dropped.
        underCabin.push_back({{0, layout.Belt(layout.cabin.front.z) - 0.15f, 0}, -kUp});
        CutOut(body, underCabin);
    }
    return body + cabin;
}

/// Panels are too coarse for rays, which would leave blotches; they only darken evenly towards the ground.
void ShadePanels(Shape& panels, const CarLayout& layout) {
    const float sill = layout.Sill(0);
    panels.Edit([sill](Shape::Vertex& vertex) {
        // The colour is multiplied by 0.74 at the sill and by 1 from 40 cm above it; 20 cm up it
        // is 0.87.
        vertex.color = vertex.color * Grey(Lerp(0.74f, 1, InverseLerp(sill, sill + 0.4f, vertex.position.y)));
    });
}

void MakeOutside(Bodyshell& shell, const Shape& spareWheel) {
    CutWheelArches(shell);
    Glaze(shell);
    AddBumpers(shell);
    AddFittings(shell);
    AddAccessories(shell, spareWheel);
}

Shape BuildFar(const CarLayout& layout) {
    Bodyshell shell(layout, Detail::Far);
    const float radius = layout.wheelRadius, width = layout.wheelWidth;
    // Centred and turned so that its axle points across the car, as AddSpareWheel expects of the
    // wheel it is given.
    MakeOutside(shell, Cylinder(radius, radius, width, 8).Move({0, -width / 2, 0}).Turn(0, 0, 90).Paint(kRubber));
    ShadePanels(shell.panels, layout);
    // `bumpers` and `cargo` are not needed here, as their contents go into `parts` at far detail.
    Shape rest = shell.panels + shell.parts + shell.wellLiners;
    const Shape paint = rest.Take(kPaint.material);

    // All that is not paint shares one material, so colours that came from materials move into the vertices.
    rest += rest.Take(kTailLens.material).Tint({0.6f, 0.04f, 0.03f}) + rest.Take(kChrome.material).Tint(Grey(0.7f));
    return Simplified(paint + rest.SetMaterial(kMatt.material), kFarTriangles);
}

}  // namespace

Shape TwoToned(Shape shape, const CarLayout& layout) {
    if (!layout.row["body"].Has("lower")) return shape;
    const Row lower = layout.row["body"]["lower"];
    // The height is a share of the car's: 0.3 of 1.4 m puts the seam at 0.42 m.
    const Shape below =
        CutOut(shape, {{{0, lower("height") * layout.height, 0}, kUp}}).Paint(ReadFinish(*lower["finish"]));
    return shape + below;
}

Bodyshell::Bodyshell(const CarLayout& carLayout, Detail wanted)
    : layout(carLayout), detail(wanted), panels(Panels(layout, detail)), skin(panels) {}

Shape Bodyshell::CutBothSides(const Region& region) {
    // The piece from the mirrored side is dropped; the caller gets the one that matches its
    // region.
    CutOut(panels, Mirrored(region));
    return CutOut(panels, region);
}

CarModel BuildCarModel(const CarLayout& layout, const Shape& spareWheel) {
    CarModel model;
    Bodyshell shell(layout, Detail::Near);
    MakeOutside(shell, spareWheel);
    AddDoors(shell);
    // Has to follow all that adds outside parts, since the plates are placed in front of the
    // furthest surface.
    AddPlateHolders(shell, model);
    BuildUnderside(shell, model);
    BuildInterior(shell, model);
    BuildDashboard(layout, model);
    model.driver = BuildDriver(layout.cockpit);
    model.far = BuildFar(layout);

    // Glass and lamps leave `parts` before the ray caster is built, so they neither cast contact
    // shade nor receive it.
    model.glass = shell.parts.Take(kGlass.material);
    model.headLamps = shell.parts.Take(kHeadLens.material);
    model.tailLamps = shell.parts.Take(kTailLens.material);
    model.chrome = shell.parts.Take(kChrome.material);
    model.chrome += shell.parts.Take(kSideMirrorGlass.material);
    // Painted parts still block rays below, but are kept out of `parts` so that they get the even
    // shading of the panels they join.
    Shape paintedParts = shell.parts.Take(kPaint.material);

    const RayCaster outside(shell.panels + shell.parts + paintedParts + model.underside + shell.cargo);
    ShadeContacts(shell.cargo, outside, kOutsideShade);
    model.cargo = shell.cargo;
    model.bumpers = shell.bumpers;
    ShadeContacts(shell.parts, outside, kOutsideShade);
    ShadeContacts(model.underside, outside, kUnderShade);
    // The interior alone blocks rays here; the controls and the driver receive shade without
    // casting any.
    const RayCaster inside(model.interior);
    for (Shape* shape : {&model.interior, &model.controls, &model.driver}) ShadeContacts(*shape, inside, kInsideShade);

    shell.panels += paintedParts;
    ShadePanels(shell.panels, layout);
    model.paint = shell.panels.Take(kPaint.material);
    // A decal is seen from the side: its width is the car's length, and its height reaches the belt line.
    model.paint.ProjectUvs(kForward / layout.length, kUp / layout.Belt(0), {-layout.tail / layout.length, 0});
    // After the Take above, `panels` holds just the pieces in other materials, such as a roof or
    // lower body with its own finish.
    model.trim = shell.parts + shell.panels;
    return model;
}

}  // namespace marvek::cars
