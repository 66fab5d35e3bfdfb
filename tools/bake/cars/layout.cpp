/*
 * Turns the numbers of a row into the hulls of a car and the places around its driver. The
 * constructor first fixes the wheels, nose and length, since Along depends on them. The order of
 * the steps after that matters: the cabin and the bonnet stand on the lid of the body, and the
 * driver is placed from the windscreen, belt and sill. The functions given to the hulls capture
 * copies of what they use, so a later change to `body.lid` would not reach the cabin or the
 * bonnet.
 */
#include "bake/cars/layout.h"

namespace marvek::cars {
namespace {

constexpr float kStationTolerance = 0.003f;  // m

// Leaves `inset` as the flat zero profile; the callers fill it in.
Hull::End ReadEnd(Row end, float z) {
    return {z, end.Pair("corner"), end("bow"), end("edge")};
}

/// Leans in by `distance` from foot to rim, swelling by `bulge` on the way.
Profile Leaning(float distance, float bulge) {
    // The bulge makes the inset smaller halfway up, so the wall swells outwards: a distance of 0.2
    // with a bulge of 0.02 gives 0.08 there instead of 0.1.
    return Profile({{0, 0}, {0.5f, distance / 2 - bulge}, {1, distance}});
}

/// Makes an end of the cabin stand on the very rim of the body, as a van's back does.
void StandOnRim(Hull::End& end, const Hull& body, const Hull::End& below, float around) {
    end.z = body.At(around, 1).z;
    end.corner = below.corner - Vec2(body.sideEdge, below.edge) / 2.0f;
    end.bow = below.bow;
}

}  // namespace

CarLayout::CarLayout(Row carRow) : row(carRow) {
    const Vec3 size = row["size"]->AsVec3();
    length = size.x;
    halfWidth = size.y / 2;
    height = size.z;

    const Row wheels = row["wheels"];
    const float wheelbase = wheels("base");
    wheelRadius = wheels("radius");
    wheelWidth = wheels("width");
    // With a base of 2.6, an overhang of 0.8 and a length of 4.2, the nose is at 2.1, the tail at
    // -2.1 and the axles at 1.3 and -1.3. Further axles are given by their distance behind the
    // first.
    nose = wheelbase / 2 + wheels("overhang");
    tail = nose - length;
    std::vector<float> behindFront{0, wheelbase};
    for (const float distance : wheels.Numbers("moreAxles")) behindFront.push_back(distance);
    for (const float distance : behindFront)
        axles.push_back({{wheels("track") / 2, wheelRadius, wheelbase / 2 - distance}});

    ShapeBody();
    ShapeCabin();
    ShapeBonnet();
    SeatDriver();
}

void CarLayout::ShapeBody() {
    const Row form = row["body"];
    // Holds its own copies of `nose` and `length` rather than `this`, so the functions below stay
    // valid when the layout is copied or moved.
    const auto share = [nose = nose, length = length](float z) { return (nose - z) / length; };
    const Profile top = Profile::Read(*form["top"], height), sill = Profile::Read(*form["sill"], height);
    const Profile plan = Profile::Read(*form["plan"]);
    const float middle = form("end") / 2, lowest = sill(middle), crown = form("crown");

    body.front = ReadEnd(form["nose"], nose);
    body.front.inset = Profile::Read(*form["nose"]["profile"]);
    body.rear = ReadEnd(form["tail"], Along(form("end")));
    body.rear.inset = Profile::Read(*form["tail"]["profile"]);
    body.halfWidth = halfWidth;
    body.sideInset = Profile::Read(*form["side"]);
    body.sideEdge = form("edge");
    body.edgeLevel = 1 - form("edge") / (top(middle) - lowest);
    body.taper = [=](float z) { return plan(share(z)); };
    // The foot is flat at the sill height found midway, and `lift` adds the difference elsewhere.
    // Their sum, which Sill returns, is the drawn sill line again.
    body.foot = [=](float, float) { return lowest; };
    body.lift = [=](float z) { return sill(share(z)) - lowest; };
    // The profile gives the height at the edge, and the crown is added towards the middle: 0.04 of
    // crown leaves 0.03 at half the width. Limiting the share to 1 keeps the lid at the profile's
    // height further out, which Belt relies on when it asks at the full half width.
    body.lid = [=, half = halfWidth - body.sideInset(1)](float x, float z) {
        return top(share(z)) + crown * (1 - std::min(Square(x / half), 1.0f));
    };
    for (const Profile* profile : {&top, &sill, &plan}) {
        for (const float at : profile->Samples(kStationTolerance)) body.stations.push_back(Along(at));
    }
}

void CarLayout::ShapeCabin() {
    constexpr float kSink = 0.006f;  // into the body, so that no gap shows between two faceted surfaces
    const Row form = row["cabin"], screen = form["screen"], back = form["back"];
    const Profile roof = Profile::Read(*form["roof"], height);

    cabin.front = ReadEnd(screen, Along(screen("foot")));
    cabin.rear = ReadEnd(back, Along(back("foot")));
    // An end that would jut out past the rim of the body is put on that rim. This has to come
    // before the insets below, which are measured from the final z of the foot.
    if (cabin.front.z > body.At(Hull::kNose, 1).z) StandOnRim(cabin.front, body, body.front, Hull::kNose);
    if (cabin.rear.z < body.At(Hull::kTail, 1).z) StandOnRim(cabin.rear, body, body.rear, Hull::kTail);
    cabin.front.inset = Leaning(cabin.front.z - Along(screen("head")), screen("bulge"));
    cabin.rear.inset = Leaning(Along(back("head")) - cabin.rear.z, back("bulge"));
    cabin.halfWidth = halfWidth - body.sideInset(1) - body.sideEdge * 0.75f - form("shoulder");
    cabin.sideInset = Leaning(form("lean"), form("bulge"));
    cabin.sideEdge = form("edge");
    cabin.edgeLevel = 1 - form("edge") / (height - Belt(cabin.front.z));
    cabin.taper = body.taper;
    cabin.foot = [deck = body.lid](float x, float z) { return deck(x, z) - kSink; };
    // Unlike on the body, the crown is subtracted, so the roof's profile gives the height along
    // the middle line.
    cabin.lid = [roof, crown = form("crown"), half = cabin.halfWidth - form("lean"), nose = nose, length = length](
                    float x, float z) { return roof((nose - z) / length) - crown * Square(x / half); };
    for (const float at : roof.Samples(kStationTolerance)) cabin.stations.push_back(Along(at));
}

void CarLayout::ShapeBonnet() {
    const Row form = row["bonnet"];
    if (!form.Has("top")) return;
    const Profile top = Profile::Read(*form["top"], height);
    const std::vector<float> samples = top.Samples(kStationTolerance);
    const Vec2 widths = form.Pair("width");

    Hull& hull = bonnet.emplace();
    hull.front = ReadEnd(form, Along(samples.front()));
    hull.front.inset = Leaning(form("lean"), 0);
    hull.rear = {Along(samples.back()), Vec2(0.03f), 0, 0.01f};
    // The hull is sized by the rear width and tapers to the front one: widths of 0.6 and 0.8 give
    // a taper of 0.75 at the front and 1 at the rear.
    hull.halfWidth = widths.y * halfWidth;
    hull.sideInset = Leaning(form("lean"), 0);
    hull.sideEdge = form("edge");
    hull.edgeLevel = 0.3f;
    hull.taper = [widths, front = hull.front.z, rear = hull.rear.z](float z) {
        return Lerp(widths.x / widths.y, 1, InverseLerp(front, rear, z));
    };
    hull.foot = [deck = body.lid](float x, float z) { return deck(x, z) - 0.02f; };
    hull.lid = [top, crown = form("crown"), half = hull.halfWidth, nose = nose, length = length](float x, float z) {
        return top((nose - z) / length) - crown * Square(x / half);
    };
    for (const float at : samples) hull.stations.push_back(Along(at));
}

void CarLayout::SeatDriver() {
    const Row inside = row["interior"];
    CockpitLayout& c = cockpit;
    const Vec2 fromScreen = inside.Pair("eye");
    const float cowl = Belt(cabin.front.z);
    // Negative x is the driver's side. The second term keeps the eye within half a metre of the
    // side of a wide cabin: a half width of 0.7 gives -0.329, and one of 1.1 gives -0.6.
    c.eye = {-std::max(cabin.halfWidth * 0.47f, cabin.halfWidth - 0.5f), cowl + fromScreen.y,
             cabin.front.z - fromScreen.x};
    // The floor keeps 5 cm above the sill even if that brings it nearer to the eye, and the hip in
    // turn keeps 16 cm above the floor.
    c.floor = std::max(Sill(c.eye.z) + 0.05f, c.eye.y - 1.1f);
    c.hip = {c.eye.x, std::max(c.eye.y - 0.68f, c.floor + 0.16f), c.eye.z + 0.06f};
    c.dashTop = std::min(cowl + 0.015f, c.eye.y - 0.25f);
    c.dashFace = c.eye.z + 0.76f;

    // The dials are seen through the upper half of the wheel, whatever its size and tilt.
    constexpr float kWheelAhead = 0.5f, kSlopeUnderRim = 0.295f;
    c.steeringRadius = inside("wheelRadius");
    const Quat tilt = Euler(inside("wheelTilt"), 0, 0);
    const Vec3 underRim = tilt * kUp * (c.steeringRadius - 2 * inside("wheelGrip"));
    // Solved so that the underside of the top rim lies on a sight line falling 0.295 per metre
    // from the eye. The middle of the dials falls 0.315 in 0.725, about 0.43 per metre, and so
    // shows beneath it.
    c.steeringWheel = {c.eye + Vec3(0, -underRim.y - kSlopeUnderRim * (kWheelAhead + underRim.z), kWheelAhead), tilt};
    c.instruments = {c.eye + Vec3(0, -0.315f, 0.725f), Euler(16, 0, 0)};
    c.instrumentsSize = {0.36f, 0.14f};
    c.console = {{0, c.dashTop - 0.155f, c.dashFace - 0.047f}, Quat()};
    c.consoleSize = {0.19f, 0.09f};

    const Vec3 header = cabin.At(Hull::kNose, cabin.edgeLevel);
    const float mountHeight = std::min(header.y - 0.02f, c.eye.y + 0.22f);
    // Takes height to rise evenly with level up to the header: with the foot at 0.95, the header
    // at 1.35 and an edge level of 0.9, a mount at 1.15 is at level 0.45.
    c.mirrorMount =
        cabin.At(Hull::kNose, cabin.edgeLevel * InverseLerp(cabin.At(Hull::kNose, 0).y, header.y, mountHeight));
    // In a tall or wide cabin it hangs on a longer arm, to stay in the picture and clear of the buttons there.
    constexpr Vec2 kSteepestToMirror{0.58f, 0.2f};
    const Vec3 hanging = c.mirrorMount - Vec3(0, 0.06f, 0.07f);
    // At 0.5 m ahead of the eye the mirror may be at most 0.29 to the right and 0.1 up; each axis
    // is limited on its own.
    const Vec2 farthest = Vec2(c.eye) + kSteepestToMirror * (hanging.z - c.eye.z);
    c.mirror = {{glm::min(Vec2(hanging), farthest), hanging.z}, Euler(-4, 16, 0)};
    c.mirrorSize = {0.238f, 0.07f};  // in the proportions of "Effects/MirrorCamera"
    c.gearKnob = {-0.02f, c.hip.y + 0.17f, c.eye.z + 0.46f};
    c.ignition = c.steeringWheel.position + c.steeringWheel.rotation * Vec3(0.06f, -0.01f, 0.14f);
    c.lightSwitch = {c.eye.x - 0.25f, c.dashTop - 0.17f, c.dashFace - 0.005f};
}

}  // namespace marvek::cars
