/*
 * Builds the extras whose shape depends on the car under them: wings and lips, scoops, roof rails
 * and prisms. BodyKit picks a builder by the key found in the row, and the builder returns a
 * painted shape in car coordinates without changing the shell. Wings and scoops ask TopOfCar for
 * the height of the panel and sink their feet or edges into it; the rails use the formula of the
 * roof instead, and a prism goes by the row alone.
 */
#include "bake/cars/body_kit.h"

namespace marvek::cars {
namespace {

constexpr float kSink = 0.02f;  // m; what stands on a panel reaches this far into it

/// The height of the roof, the bonnet or the deck, whichever is on top there.
float TopOfCar(const Bodyshell& shell, float x, float z) {
    // The ray starts at twice the car's height, well above the roof. Where it hits nothing, the
    // body's own formula gives the height.
    const auto hit = shell.skin.Caster().Cast({{x, 2 * shell.layout.height, z}, -kUp});
    return hit ? hit->point.y : shell.layout.body.lid(x, z);
}

/// An outline of (z, y), made solid between two values of x.
Shape Slab(const Contour& outline, float from, float to, float bevel = 0) {
    // Extrude works along z, so the quarter turn makes the outline's first coordinate run along
    // the car and its thickness run across it.
    return Extrude(outline, to - from, bevel).Turn(0, -90, 0).Move({(from + to) / 2, 0, 0});
}

/// A wing on struts, or a lip when it lies on the panel. It arches and sweeps as the panel below it does.
Shape Aerofoil(const Bodyshell& shell, Row extra) {
    const CarLayout& layout = shell.layout;
    const Vec2 place = extra.Pair("aerofoil"), size = extra.Pair("size");
    const float half = size.x / 2, chord = size.y, z = layout.Along(place.x), middle = TopOfCar(shell, 0, z);
    // A panel more than 20 cm above the body's own top must be the roof: with the body at 0.95, a
    // height of 1.35 counts as roof and 1.0 does not.
    const bool onRoof = middle > layout.body.lid(0, z) + 0.2f, standing = extra.Has("struts");
    // A wing on struts has a slight curve of its own. A lip takes the bow and crown of the panel,
    // or its ends would lift off or sink in.
    const float sweep = standing ? 0.04f : (onRoof ? layout.cabin.rear.bow : layout.body.rear.bow) * 0.8f;
    const float droop = standing ? 0.012f : layout.row[onRoof ? "cabin" : "body"]("crown");
    const auto leadingEdge = [&](float x) {
        // Squaring the share of the half span leaves the middle in place: with a droop of 12 mm,
        // the edge falls 3 mm halfway out and 12 mm at the tip.
        return Vec3(x, middle + place.y - droop * Square(x / half), z + sweep * Square(x / half));
    };
    const Quat pitch = Euler(extra("pitch", 6), 0, 0);
    // The underside of a lip goes twice as deep, to close the space down to the panel.
    const float belly = standing ? -0.022f : -0.045f;
    std::vector<Path> sections;
    for (const float share : {-1.0f, -0.6f, -0.2f, 0.2f, 0.6f, 1.0f}) {
        Path& section = sections.emplace_back();
        for (const Vec2& point :
             Contour{{0, 0}, {0.3f, belly}, {0.75f, belly * 0.7f}, {1, 0.004f}, {0.97f, 0.012f}, {0.2f, 0.012f}}) {
            // In the contour x is a share of the chord and y is in metres. With a chord of 0.25
            // the second point lies 75 mm behind the leading edge, before the pitch is applied.
            section.push_back(leadingEdge(share * half) + pitch * Vec3(0, point.y, -point.x * chord));
        }
    }
    Shape wing = Loft(sections, {.closed = true, .capped = true, .crease = 60}), sides;
    if (standing) {
        const float x = extra("struts");
        const Vec3 top = leadingEdge(x) + pitch * Vec3(0, 0, -0.5f * chord);
        // The panel slopes under the foot, so the strut goes in twice the usual depth to keep its
        // whole lower edge covered.
        const float footZ = z + 0.03f, foot = TopOfCar(shell, x, footZ) - 2 * kSink, reach = 0.32f * chord;
        sides += Slab(
            {{top.z - reach, top.y}, {footZ - reach, foot}, {footZ + reach, foot}, {top.z + reach, top.y - 0.012f}},
            x - 0.016f, x + 0.016f);
    }
    if (extra.Has("plates")) {
        const Vec3 tip = leadingEdge(half);
        const float tall = extra("plates"), back = tip.z - chord - 0.02f;
        sides += Slab({{tip.z + 0.02f, tip.y + 0.2f * tall},
                       {back, tip.y + 0.65f * tall},
                       {back, tip.y - 0.35f * tall},
                       {tip.z, tip.y - 0.35f * tall}},
                      half, half + 0.012f);
    }
    // Struts and plates were made for the right side alone, whereas the wing already spans both.
    return (wing + sides.AddMirrored()).Paint(ReadFinish(*extra["finish"]));
}

/// An air intake that rises from the panel towards its open front.
Shape Scoop(const Bodyshell& shell, Row extra) {
    const Vec2 place = extra.Pair("scoop"), size = extra.Pair("size");
    const float x = place.x * shell.layout.halfWidth, front = shell.layout.Along(place.y), height = extra("height");
    const auto arch = [&](float back, float half, float rise) {
        // The height is taken afresh for each arch, so the cowl follows a sloping panel.
        const float z = front - back * size.y, y = TopOfCar(shell, x, z);
        return Path{
            {x + half, y - kSink, z},        {x + half * 0.92f, y + rise * 0.75f, z}, {x + half * 0.75f, y + rise, z},
            {x - half * 0.75f, y + rise, z}, {x - half * 0.92f, y + rise * 0.75f, z}, {x - half, y - kSink, z}};
    };
    const float half = size.x / 2;
    const Path mouth = arch(0, half - 0.014f, height - 0.012f);
    // The rearmost arch lies 4 mm under the panel, where the cowl runs out. The last step goes
    // inwards to the mouth and gives the front edge its thickness.
    const Shape cowl =
        Loft({arch(1, half * 0.8f, -0.004f), arch(0.4f, half, height * 0.72f), arch(0, half, height), mouth});
    return Shape(cowl).Paint(ReadFinish(*extra["finish"])) + Polygon(mouth).Paint(kVoid);
}

Shape RoofRails(const Bodyshell& shell, Row extra) {
    const CarLayout& layout = shell.layout;
    const Vec2 span = extra.Pair("rails");
    Path rail;
    for (const float share : {0.0f, 0.06f, 0.28f, 0.5f, 0.72f, 0.94f, 1.0f}) {
        const float z = layout.Along(Lerp(span.x, span.y, share));
        // 8 cm in from the edge of the roof, which narrows with the cabin's taper.
        const float x = (layout.cabin.halfWidth - layout.cabin.sideInset(1)) * layout.cabin.taper(z) - 0.08f;
        // The two ends dip 1 cm into the roof while the rest runs 4 cm above it, so the rail needs
        // no separate feet.
        rail.emplace_back(x, layout.cabin.lid(x, z) + (share == 0 || share == 1 ? -0.01f : 0.04f), z);
    }
    return Tube(rail, 0.016f, 5).Paint(ReadFinish(*extra["finish"])).AddMirrored();
}

/// An outline of [behind the nose, up], made solid "across" the car.
Shape SidePrism(const Bodyshell& shell, Row extra) {
    Contour outline = extra.Points("prism");
    for (Vec2& point : outline) point.x = shell.layout.nose - point.x;
    const Vec2 across = extra.Pair("across");
    Shape prism = Slab(outline, across.x, across.y, 0.015f).Paint(ReadFinish(*extra["finish"]));
    return extra.Flag("paired") ? prism.AddMirrored() : prism;
}

}  // namespace

std::optional<Shape> BodyKit(const Bodyshell& shell, Row extra) {
    constexpr std::pair<std::string_view, Shape (*)(const Bodyshell&, Row)> kKinds[] = {
        {"aerofoil", Aerofoil}, {"scoop", Scoop}, {"rails", RoofRails}, {"prism", SidePrism}};
    for (const auto& [key, build] : kKinds) {
        if (!extra.Has(key)) continue;
        extra->AllowOnly({key, "size", "height", "pitch", "struts", "plates", "across", "paired", "finish"});
        // From afar just the extras with struts are built. The others give an empty shape and not
        // nullopt, which would make AddExtra read them as a box or pipe.
        return shell.Near() || extra.Has("struts") ? build(shell, extra) : Shape();
    }
    return std::nullopt;
}

}  // namespace marvek::cars
