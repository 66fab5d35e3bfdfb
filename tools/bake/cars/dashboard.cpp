/*
 * Builds the fixed furniture of the cockpit, the controls and the steering wheel, and adds them to
 * the car model. BuildDashboard reads the finishes of the "interior" row and calls one builder for
 * each group. The builders make small parts about their own origin, paint them, and then place
 * them by the cockpit layout, whose dashTop and dashFace tie the dashboard, console and switches
 * together. Here z grows forward, so what stands out towards the driver has a lower z. The
 * steering wheel alone is left at its own origin.
 */
#include "bake/cars/car_model.h"
#include "bake/mesh/convex.h"

namespace marvek::cars {
namespace {

const Finish kBright = kMatt.Tinted(Grey(0.62f));

/// The section of a dashboard, as (z, y) from the top of its face.
struct DashForm {
    std::string_view name;
    Contour pad;       ///< from the flat top down to the fascia
    float fasciaFoot;  ///< m below the top
    bool padded;       ///< else its top is bare, like the fascia
};

// Searches a table that is built at the first call and lives as long as the program, so the
// reference stays valid. An unknown name ends in Fail.
const DashForm& ReadDashForm(const Json& name) {
    static const DashForm kForms[] = {
        {"shelf", {{0.07f, 0}, {0, -0.012f}, {-0.022f, -0.035f}, {-0.018f, -0.058f}, {0, -0.064f}}, 0.205f, true},
        {"plank", {{0.05f, 0}, {0.012f, -0.012f}, {0, -0.04f}}, 0.205f, false},
        {"cowl", {{0.18f, 0}, {0.08f, -0.012f}, {0.02f, -0.04f}, {-0.002f, -0.085f}, {0, -0.14f}}, 0.18f, true},
    };
    for (const DashForm& form : kForms) {
        if (form.name == name.AsString()) return form;
    }
    name.Fail("there is no dashboard " + name.Dump());
}

/// From door to door and from the windscreen to the knees: a padded top, a fascia, and the part in shadow below.
Shape DashBody(const CarLayout& layout, const Finish& trim, const Finish& fascia) {
    const CockpitLayout& cockpit = layout.cockpit;
    const float top = cockpit.dashTop, face = cockpit.dashFace, screen = layout.cabin.front.z;
    // Sweeps a (z, y) profile across the cabin, as six copies of it from -1 to 1 times the half
    // width. Bands that share an end point meet without a gap.
    const auto band = [&](const Contour& profile, const Finish& finish) {
        std::vector<Path> sections;
        for (const float share : {-1.0f, -0.6f, -0.2f, 0.2f, 0.6f, 1.0f}) {
            const float x = share * layout.cabin.halfWidth;
            Path& section = sections.emplace_back();
            for (const Vec2& point : profile) {
                // The front edge rises to meet the crown of the scuttle.
                section.emplace_back(x, point.x == screen ? layout.body.lid(x, screen) : point.y, point.x);
            }
        }
        return Loft(sections, {.crease = 60}).Flip().Paint(finish);
    };
    const DashForm& form = ReadDashForm(*layout.row["interior"]["dash"]);
    // The forms are written about the top of the face; this moves them to the car's own face and
    // top.
    const auto placed = [&](Contour profile) { return Moved(std::move(profile), {face, top}); };
    Contour pad = placed(form.pad);
    // This point holds the very value of `screen`, which `band` compares exactly to find the edge
    // that it lifts to the scuttle. A rounded or recomputed z would leave the edge flat.
    pad.insert(pad.begin(), {screen, top});
    // Starts where the fascia ends, then goes on at a fixed 0.21 m below the top, so a form's
    // fasciaFoot must stay under that or the profile turns back up. The shelf's 0.205 leaves 5 mm,
    // the cowl's 0.18 leaves 3 cm.
    const Contour knees =
        placed({{0, -form.fasciaFoot}, {0, -0.21f}, {-0.012f, -0.225f}, {0.02f, -0.29f}, {0.25f, -0.36f}});
    const Shape dash = band(pad, form.padded ? trim : Shaded(fascia, 0.8f)) +
                       band({pad.back(), knees.front()}, fascia) + band(knees, trim);
    // The bands run straight out to the cabin's half width; this trims them to the cabin's plan,
    // less 2 cm.
    return Clipped(dash, Prism(Shrunk(layout.cabin.Plan(0), 0.02f), kRight, kForward));
}

/// A hood around a flat dark face, on which the instruments are set.
Shape Binnacle(const CockpitLayout& cockpit, const Finish& trim) {
    const Contour face = RoundCorners(Rectangle(cockpit.instrumentsSize + 0.02f), 0.045f, 3);
    // The outline of the face, grown by `margin` and set at `depth`. `high` goes from 0 at 7 cm
    // below the middle to 1 at 7 cm above it, so the overhang and the drop act on the upper part
    // and fade out downwards: at the middle, an overhang of 0.045 reaches out 0.0225.
    const auto ring = [&](float margin, float depth, float overhang, float drop) {
        Path path = AtDepth(Inset(face, -margin), depth);
        for (Vec3& point : path) {
            const float high = InverseLerp(-0.07f, 0.07f, point.y);
            point += Vec3(0, -drop * high, -overhang * high);
        }
        return path;
    };
    // The rings run from the edge of the face out to the lip, round it, and back to 15 cm behind.
    Shape hood = Loft({ring(0, 0.003f, 0, 0), ring(0.004f, -0.012f, 0.045f, 0), ring(0.014f, -0.012f, 0.047f, 0),
                       ring(0.018f, 0.03f, 0, 0), ring(0.005f, 0.15f, 0, 0.02f)},
                      {.closed = true, .crease = 60});
    // Closes the back with the same ring that ends the loft, so their edges coincide; the two
    // calls must change together.
    hood += Polygon(ring(0.005f, 0.15f, 0, 0.02f));
    return (hood.Paint(trim) + Polygon(ring(0, 0.003f, 0, 0)).Flip().Paint(kVoid)).Place(cockpit.instruments);
}

Shape Knob(float radius, const Vec3& place) {
    Shape knob = Lathe({{radius, 0}, {radius * 0.9f, 0.018f}, {0, 0.018f}}, 8).Paint(kRubber);
    // The pointer is turned by 90 degrees here and by -90 with the whole knob, so it ends upright
    // as it was drawn, half a millimetre in front of the cap at 0.018.
    knob += Card({0.003f, radius}).Move({0, radius * 0.4f, -0.0185f}).Turn(90, 0, 0).Paint(kBright);
    return knob.Turn(-90, 0, 0).Move(place);
}

// Built in layers towards the driver: the housing, the dark opening at 6.5 mm and the slats at 8
// mm. The gaps keep the layers from fighting for the same depth.
Shape Vent(const Vec2& size, const Vec3& place) {
    Shape vent = Extrude(RoundCorners(Rectangle(size + 0.012f), 0.01f, 1), 0.012f).Paint(kPlastic);
    vent += Card(size).Move({0, 0, -0.0065f}).Paint(kVoid);
    for (const float share : {-0.3f, 0.0f, 0.3f}) {
        vent += Card({size.x, 0.005f}).Move({0, share * size.y, -0.008f}).Paint(Shaded(kPlastic, 1.7f));
    }
    return vent.Move(place);
}

Shape RoundVent(float radius, const Vec3& place) {
    Shape vent = Lathe({{radius + 0.008f, -0.02f}, {radius + 0.005f, 0.008f}, {radius, 0.004f}}, 12).Paint(kBright);
    vent += Lathe({{radius, 0.004f}, {0, 0.004f}}, 12).Paint(kVoid);
    // The lathes stand on the y axis and have to be turned to face the driver. The slats are drawn
    // upright already, so they are added after this.
    vent.Turn(-90, 0, 0);
    // At 0.45 of the radius the opening is about 1.79 radii wide, so slats of 1.7 radii stay
    // inside it.
    for (const float share : {-0.45f, 0.0f, 0.45f}) {
        vent += Card({1.7f * radius, 0.005f}).Move({0, share * radius, -0.006f}).Paint(Shaded(kPlastic, 1.7f));
    }
    return vent.Move(place);
}

/// The stack between the seats, and the tunnel under it.
Shape CentreConsole(const CockpitLayout& cockpit, const Finish& trim) {
    const float top = cockpit.dashTop - 0.03f, bottom = cockpit.dashTop - 0.36f, tunnel = cockpit.hip.y - 0.06f;
    Shape console =
        RoundedBox({0.26f, top - bottom, 0.2f}, 0.02f).Move({0, (top + bottom) / 2, cockpit.dashFace + 0.055f});
    // The tunnel is a box of twice the height, centred on the floor, with its lower half pressed
    // flat to y = 0. For 0.2 m it spans -0.2 to 0.2 before the edit and 0 to 0.2 after, rounded at
    // the top alone. The edit must come before the move, while the floor is still at 0.
    console += RoundedBox({0.2f, 2 * (tunnel - cockpit.floor), 1.05f}, 0.04f)
                   .Edit([](Shape::Vertex& vertex) { vertex.position.y = std::max(vertex.position.y, 0.0f); })
                   .Move({0, cockpit.floor, cockpit.dashFace - 0.35f});
    return console.Paint(trim);
}

Shape Switchgear(const CarLayout& layout, const Finish& trim) {
    const CockpitLayout& cockpit = layout.cockpit;
    const float top = cockpit.dashTop, face = cockpit.dashFace, stack = cockpit.console.position.z;
    const Vec3 inner(0.057f, top - 0.074f, stack), outer(layout.cabin.halfWidth - 0.145f, top - 0.11f, face);
    Shape gear = layout.row["interior"].Flag("roundVents")
                     ? RoundVent(0.026f, inner) + RoundVent(0.034f, outer)
                     : Vent({0.095f, 0.042f}, inner) + Vent({0.085f, 0.055f}, outer);
    // Mirrors what has been gathered so far, which is the vents. The radio, knobs and glovebox lid
    // are added later and so stay single.
    gear.AddMirrored();

    // A radio, unless a screen is set over it.
    Shape radio = Card(cockpit.consoleSize).Paint(kRubber);
    radio += Card({0.1f, 0.026f}).Move({0, 0.014f, -0.001f}).Paint(kMatt.Tinted({0.25f, 0.36f, 0.3f}));
    for (int i = 0; i < 5; ++i)
        radio += Card({0.024f, 0.012f}).Move({0.03f * (i - 2), -0.024f, -0.001f}).Paint(Shaded(kPlastic, 1.8f));
    gear += radio.Move({0, 0, 0.001f}).Place(cockpit.console);
    for (const float x : {-0.07f, 0.0f, 0.07f}) gear += Knob(0.02f, {x, top - 0.245f, stack});
    gear += Knob(0.018f, cockpit.lightSwitch);

    // The driver's eye, mirrored, gives the passenger's side, so the same code serves a wheel on
    // the left or the right.
    const float passenger = -cockpit.eye.x;
    gear += RoundedBox({0.32f, 0.1f, 0.024f}, 0.01f).Move({passenger, top - 0.15f, face}).Paint(Shaded(trim, 1.15f));
    return gear + Box({0.06f, 0.014f, 0.01f}).Move({passenger, top - 0.125f, face - 0.014f}).Paint(kBright);
}

// The gear lever and the handbrake start from one root on the tunnel. The pedals are spaced 13 cm
// apart about the driver's eye, so they follow the driver to either side.
Shape Levers(const CockpitLayout& cockpit) {
    const Vec3 root(0, cockpit.hip.y - 0.065f, cockpit.gearKnob.z + 0.07f);
    Shape levers = Cylinder(0.06f, 0.014f, 0.08f, 6).Move(root) + Sphere(0.026f, 8).Move(cockpit.gearKnob);
    levers += Tube({root + Vec3(0, 0, -0.45f), root + Vec3(0, 0.07f, -0.24f)}, 0.015f, 5);
    for (const float x : {-0.13f, 0.0f, 0.13f}) {
        levers += Box({0.06f, 0.08f, 0.012f})
                      .Turn(35, 0, 0)
                      .Move({cockpit.eye.x + x, cockpit.floor + 0.13f, cockpit.dashFace + 0.1f});
    }
    // Mirrored before it is placed, so the stalks pair up about the steering column and not about
    // the middle of the car.
    levers += Tube({{-0.03f, 0, 0.09f}, {-0.16f, 0.015f, 0.06f}}, 0.007f, 5).AddMirrored().Place(cockpit.steeringWheel);
    return levers.Paint(kRubber) +
           (Tube({root, cockpit.gearKnob}, 0.007f, 5) + Box({0.03f, 0.02f, 0.004f}).Move(cockpit.ignition))
               .Paint(kBright);
}

/// The inside mirror and the sun visors.
Shape Overhead(const CarLayout& layout, const Finish& lining) {
    const CockpitLayout& cockpit = layout.cockpit;
    const Vec3 header = layout.cabin.At(Hull::kNose, layout.cabin.edgeLevel);
    Shape mirror = RoundedBox(Vec3(cockpit.mirrorSize + 0.016f, 0.026f), 0.012f).Move({0, 0, 0.015f}).Paint(kRubber);
    // Placed before the stem is added, because the stem's ends are already in the car's
    // coordinates.
    mirror.Place(cockpit.mirror);
    mirror +=
        Tube({cockpit.mirror.position + Vec3(0, 0, 0.02f), cockpit.mirrorMount - Vec3(0, 0.004f, 0.008f)}, 0.008f, 5)
            .Paint(kRubber);

    // Measured back from the windscreen's upper edge. The visor's height then follows the roof
    // above that spot, 4.8 cm below it.
    const float z = header.z - layout.cabin.front.edge - 0.15f, x = -cockpit.eye.x * 0.9f;
    Shape visor =
        RoundedBox({0.28f, 0.016f, 0.11f}, 0.008f).Turn(7, 0, -3).Move({x, layout.cabin.lid(x, z) - 0.048f, z});
    return mirror + visor.Paint(lining).AddMirrored();
}

// `radius` is the outer one: the rim's tube is centred `grip` further in. Angles in "spokes" turn
// about the wheel's axis, with 0 pointing straight up.
Shape SteeringWheel(Row inside, float radius) {
    const float grip = inside("wheelGrip");
    Shape wheel = Tube(AtDepth(Circle(radius - grip, 36), 0), grip, 6, true).Paint(kMatt.Tinted(Grey(0.13f)));
    for (const float angle : inside.Numbers("spokes")) {
        const auto section = [](float y, float half, float z) {
            return Path{{half, y, z - 0.006f}, {-half, y, z - 0.006f}, {-half, y, z + 0.008f}, {half, y, z + 0.008f}};
        };
        // Narrows from 2.2 to 1.1 grips on either side and ends at the centre of the rim's tube,
        // which hides the end.
        wheel += Loft({section(0.03f, grip * 2.2f, 0.02f), section(radius - grip, grip * 1.1f, 0)}, {.closed = true})
                     .Turn(0, 0, angle)
                     .Paint(kPlastic);
    }
    // The boss grows with the grip up to 4.6 cm, which a grip of about 1.28 cm reaches.
    const float boss = std::min(grip * 3.6f, 0.046f);
    Shape hub = Lathe({{boss * 0.8f, -0.07f}, {boss, -0.012f}, {boss * 0.85f, 0.004f}, {0.024f, 0.01f}}, 12, 60)
                    .Paint(kPlastic);
    hub += Lathe({{0.024f, 0.01f}, {0.02f, 0.012f}}, 12).Paint(kBright) +
           Lathe({{0.02f, 0.012f}, {0, 0.013f}}, 12).Paint(kRubber);
    return wheel + hub.Turn(-90, 0, 0);
}

}  // namespace

void BuildDashboard(const CarLayout& layout, CarModel& model) {
    const Row inside = layout.row["interior"];
    const CockpitLayout& cockpit = layout.cockpit;
    const Finish trim = ReadFinish(*inside["trim"]);
    model.interior +=
        DashBody(layout, trim, ReadFinish(*inside["fascia"])) + Binnacle(cockpit, trim) + CentreConsole(cockpit, trim);
    model.interior +=
        RoundedBox({0.08f, 0.07f, 0.32f}, 0.025f).Move({0, -0.012f, 0.22f}).Place(cockpit.steeringWheel).Paint(kRubber);
    model.controls += Switchgear(layout, trim) + Levers(cockpit) + Overhead(layout, ReadFinish(*inside["lining"]));
    // Kept apart from the interior and in its own frame, turning about z through the origin;
    // placing it is left to whoever uses the model.
    model.steeringWheel = SteeringWheel(inside, cockpit.steeringRadius);
}

}  // namespace marvek::cars
