/*
 * Makes what is worn on the head: hair or hats, beards and sunglasses. Hair and beards are
 * distance fields shaped by the lumps in a garment's row, cut to an outline, meshed, and then rid
 * of the triangles that lie under the skin. Hair grows from the skull that all heads share, while
 * a beard follows the surface of the given face. Sunglasses use neither field nor face and are
 * built from an outline and tubes.
 */
#include "bake/figures/dye.h"
#include "bake/figures/head.h"
#include "bake/mesh/solids.h"
#include "engine/core/curve.h"

namespace marvek::figures {
namespace {

Vec3 OnTheRight(const Vec3& point) {
    return {std::abs(point.x), point.y, point.z};
}

/// Lumps that run into each other, from a list of [centre, radii] and [from, to, radius, radius].
class Lumps {
public:
    Lumps(const Json& garment, std::string_view key) {
        // Without the key the list stays empty, and JoinedTo then returns its distance unchanged.
        if (!garment.Find(key)) return;
        for (const Json& lump : garment.At(key).Items()) {
            const auto& items = lump.Items().size() == 2 ? lump.Items() : lump.Items(4);
            // Two items make an ellipsoid and four a rod. Radii of 0 mark the ellipsoid, so a rod
            // needs a first radius above 0.
            const Vec2 radii = items.size() == 2 ? Vec2(0) : Vec2(items[2].AsFloat(), items[3].AsFloat());
            lumps_.push_back({items[0].AsVec3(), items[1].AsVec3(), radii});
        }
    }

    float JoinedTo(float distance, const Vec3& point, float blend) const {
        for (const auto& [a, b, radii] : lumps_) {
            distance =
                Joined(distance, radii.x > 0 ? ToRod(point, a, b, radii.x, radii.y) : ToEllipsoid(point, a, b), blend);
        }
        return distance;
    }

private:
    struct Lump {
        Vec3 a, b;
        Vec2 radii;
    };

    std::vector<Lump> lumps_;
};

/// -1..1 across the strands, which run from the forehead over the crown and down.
float Strands(const Vec3& p) {
    // Below y -0.01 the height no longer counts, so the strands run straight down from there.
    const float across = std::atan2(p.x, std::hypot(std::max(p.y + 0.01f, 0.0f), p.z + 0.02f) + 0.02f);
    return 0.6f * std::sin(across * 19) + 0.4f * std::sin(across * 31 + 1);
}

Shape WithoutWhatIsHidden(Shape shape, const Face& face) {
    // A triangle goes when its three corners lie more than 0.001 under the skin. One that crosses
    // the skin stays, so no gap opens along the edge. The vertices are left in place, which keeps
    // the corner indices valid.
    std::erase_if(shape.triangles, [&](const Shape::Triangle& triangle) {
        return std::ranges::all_of(
            triangle.corners, [&](auto corner) { return face.Surface(shape.vertices[corner].position) < -0.001f; });
    });
    return shape;
}

}  // namespace

Shape MakeHair(const Face& face, const Json& garment) {
    garment.AllowOnly({"hat", "thickness", "line", "bulk", "locks", "zones"});
    const bool hat = garment.Find("hat");
    const float thickness = garment.At("thickness").AsFloat();
    const Lumps bulk(garment, "bulk"), locks(garment, "locks");
    Curve line;
    // Keys are [degrees round the head, height], with 0 in front, 90 at the side and 180 at the
    // back.
    for (const Json& key : garment.At("line").Items()) line.keys.push_back({key.AsVec2().x, key.AsVec2().y});

    const auto field = [&](const Vec3& p) {
        const float round = std::atan2(std::abs(p.x), p.z) * kRadToDeg;
        // The slope of the line, taken over 8 degrees of a circle of radius 0.085, or about 0.0119
        // of arc. It turns the upright gap to the line into a distance square to it: at a slope of
        // 1 the gap is divided by 1.41.
        const float rise = (line.Evaluate(round + 4) - line.Evaluate(round - 4)) / (8 * kDegToRad * 0.085f);
        const float belowLine = (line.Evaluate(round) - p.y) / std::hypot(1.0f, rise);
        // Bulk is mirrored and cut at the line. Locks take p as it is and join after the cut, so
        // they can differ from side to side and hang below the line.
        const float cap = Shared(bulk.JoinedTo(ToSkull(p) - thickness, OnTheRight(p), 0.02f), belowLine, 0.008f);
        return locks.JoinedTo(cap, p, hat ? 0.005f : 0.012f) + (hat ? 0 : 0.0009f * Strands(p));
    };
    Shape hair = WithoutWhatIsHidden(Sculpted(field, kHeadBounds, 0.0045f, hat ? 1400 : 2000), face);
    Slice(hair, [](const Vec3& p) { return p.x; });  // zones are mirrored
    hair = Zoned(hair, hat ? Dyed("hair_hat", 1) : Dyed("hair", 0), garment, "", OnTheRight);
    // Has to follow Zoned, whose colours it scales by 0.8 to 1. Where Strands is high the field
    // sinks the surface, so the grooves are the dark part.
    if (!hat)
        hair.Edit([](Shape::Vertex& v) { v.color = (v.color * (0.9f - 0.1f * Strands(v.position))).WithAlpha(1); });
    return ShadeHollows(hair, field, 0.012f);
}

Shape MakeBeard(const Face& face, const Json& garment) {
    garment.AllowOnly({"thickness", "grows"});
    const float thickness = garment.At("thickness").AsFloat();
    const Lumps grows(garment, "grows");
    const auto field = [&](const Vec3& p) {
        const float mouth = ToEllipsoid(p, {0, kMouthLevel - 0.001f, 0.085f}, {0.024f, 0.0075f, 0.05f});
        // Starts at a distance of 1, far outside, so the lumps alone make the area, and without
        // them no beard grows. The mouth is carved out of it.
        const float area = Shared(grows.JoinedTo(1, OnTheRight(p), 0.006f), -mouth, 0.003f);
        return Shared(face.Surface(p) - thickness, area, 0.005f);
    };
    const Shape beard = Sculpted(field, {{-0.1f, -0.14f, -0.04f}, {0.1f, 0.04f, 0.13f}}, 0.003f, 1000);
    return WithoutWhatIsHidden(beard, face).Paint(Dyed("hair", 0, 0.9f)).Weld();
}

Shape MakeSunglasses(const Face&, const Json& garment) {
    garment.AllowOnly({"lens", "round", "rim"});
    const float rim = garment.At("rim").AsFloat();
    Contour lens;
    for (const Json& corner : garment.At("lens").Items()) lens.push_back(corner.AsVec2());
    // Slants the lens back towards the temple: z is 0.101 at the origin and about 0.085 at the
    // hinge. The map is linear, so the lens stays flat.
    const auto wrapped = [](const Vec2& at) { return Vec3(at, 0.101f - 0.27f * at.x + 0.06f * at.y); };
    Path edge;
    std::ranges::transform(Oriented(RoundCorners(lens, garment.At("round").AsFloat(), 3)), std::back_inserter(edge),
                           wrapped);

    const Vec3 hinge = wrapped({0.06f, 0.01f});
    // This is the right half. The bridge starts at x = 0, where it meets its mirror image.
    Shape frame = Tube(edge, rim, 5, true) + Tube({{0, 0.01f, 0.1f}, wrapped({0.011f, 0.008f})}, rim, 5);
    frame += Tube({hinge, {0.071f, 0.011f, 0.072f}, {0.081f, 0.014f, 0.01f}, {0.078f, 0.004f, -0.024f}}, rim, 5);
    return (Polygon(edge).Paint(Dyed("glass", 0)) + frame.Paint(Dyed("frame", 0))).AddMirrored();
}

}  // namespace marvek::figures
