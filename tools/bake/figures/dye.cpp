/*
 * Paints meshes through their vertex colours and makes the detailed and the reduced ones. Zoned
 * cuts a shape along the borders of its zones and then gives each triangle a single finish.
 * ShadeHollows multiplies the colours already there, so it has to come after Zoned, which replaces
 * them. FromAfar takes its colours from the finished mesh.
 */
#include "bake/figures/dye.h"

#include <ranges>

#include "bake/mesh/simplify.h"

namespace marvek::figures {
namespace {

struct Zone {
    Bounds box;
    Finish finish;
};

Zone ReadZone(const Json& json, const Finish& base) {
    json.AllowOnly({"on", "x", "y", "z", "dye", "shade", "trim"});
    // An axis that the row does not name stays unlimited, and without "dye" or "trim" the zone
    // keeps the finish of the base.
    Zone zone{{Vec3(-kInfinity), Vec3(kInfinity)}, base};
    for (int axis = 0; const char* name : {"x", "y", "z"}) {
        if (const Json* range = json.Find(name)) {
            zone.box.min[axis] = range->AsVec2().x;
            zone.box.max[axis] = range->AsVec2().y;
        }
        ++axis;
    }
    if (const Json* dye = json.Find("dye")) zone.finish = Dyed(base.material, dye->AsInt());
    // Read after the dye, so a trim wins if a zone names both. It brings its own material and a
    // real colour instead of a mix.
    if (const Json* trim = json.Find("trim")) zone.finish = {"trim", trim->AsColor()};
    // The shade applies to whichever finish was chosen; alpha is put back to 1 because it is not
    // meant to darken.
    zone.finish.color = (zone.finish.color * NumberOr(json, "shade", 1)).WithAlpha(1);
    return zone;
}

}  // namespace

float NumberOr(const Json& json, std::string_view key, float otherwise) {
    return json.Find(key) ? json.At(key).AsFloat() : otherwise;
}

Finish Dyed(const std::string& material, int dye, float shade) {
    // Dye 2 at shade 0.8 gives (0, 0.8, 0), and dye 0 gives 0.8 in all three channels.
    const auto channel = [&](int own) { return dye == 0 || dye == own ? shade : 0; };
    return {material, {channel(1), channel(2), channel(3)}};
}

Shape Zoned(Shape shape, const Finish& base, const Json& garment, std::string_view region,
            const std::function<Vec3(const Vec3&)>& toZoneSpace) {
    // The base comes first with a box without limits, so the search below finds a zone for every
    // triangle.
    std::vector<Zone> zones{{{Vec3(-kInfinity), Vec3(kInfinity)}, base}};
    // `none` is declared in the loop's head so that the empty list lives as long as the loop over
    // it.
    for (const Json none = Json::Array();
         const Json& json : (garment.Find("zones") ? garment.At("zones") : none).Items()) {
        if ((json.Find("on") ? json.At("on").AsString() : "") != region) continue;
        const Bounds box = zones.emplace_back(ReadZone(json, base)).box;
        for (int axis = 0; axis < 3; ++axis) {
            for (const float limit : {box.min[axis], box.max[axis]}) {
                // After the cuts no triangle straddles a border, so its middle is enough to tell
                // its zone. An infinite limit has no plane to cut along.
                if (std::isfinite(limit)) Slice(shape, [&](const Vec3& p) { return toZoneSpace(p)[axis] - limit; });
            }
        }
    }

    Shape painted;
    for (Shape::Triangle triangle : shape.triangles) {
        const Vec3 middle = toZoneSpace(Centroid(shape, triangle));
        // Searches backwards, so where boxes overlap the later row wins.
        const Finish& finish = std::find_if(zones.rbegin(), zones.rend(), [&](const Zone& zone) {
                                   return zone.box.Contains(middle);
                               })->finish;
        // Each triangle gets its own vertices, or a corner shared across a border would blend the
        // two colours.
        for (std::uint32_t& corner : triangle.corners) {
            corner =
                painted.AddVertex({shape.vertices[corner].position, shape.vertices[corner].normal, {}, finish.color});
        }
        painted.triangles.push_back({triangle.corners, painted.Slot(finish.material)});
    }
    return painted.Weld();
}

Shape& ShadeHollows(Shape& shape, const DistanceField& field, float reach) {
    constexpr float kDarkest = 0.55f;
    return shape.Edit([&](Shape::Vertex& vertex) {
        // Going out by `reach` along the normal gains the full distance over open ground and less
        // where another surface is near. The starting value is subtracted because cloth lies off
        // the body that it is measured against.
        const float open = (field(vertex.position + vertex.normal * reach) - field(vertex.position)) / reach;
        // Where only half the distance is gained, the factor is 0.55 + 0.45 * 0.55, about 0.8.
        vertex.color = (vertex.color * Lerp(kDarkest, 1, open * 1.1f)).WithAlpha(1);
    });
}

Shape Sculpted(const DistanceField& field, const Bounds& bounds, float cell, std::size_t triangles) {
    Shape shape = Simplified(FieldSurface(field, bounds, cell), triangles);
    // The normals come from the field and not from the few triangles left, so the thing still
    // looks smooth.
    shape.Edit([&](Shape::Vertex& vertex) { vertex.normal = FieldNormal(field, vertex.position, cell * 0.7f); });
    return shape.Weld();
}

Shape FromAfar(const Shape& shape) {
    constexpr std::size_t kReduction = 4;
    std::vector<Vec3> middles;
    // Index for index with the shape's triangles, as the search below relies on.
    for (const Shape::Triangle& triangle : shape.triangles) middles.push_back(Centroid(shape, triangle));

    const Shape coarse = Simplified(shape, shape.triangles.size() / kReduction);
    // Takes over the list of materials, so the triangles' slots stay valid.
    Shape far{{}, {}, coarse.materials};
    for (Shape::Triangle triangle : coarse.triangles) {
        const Vec3 middle = Centroid(coarse, triangle);
        const auto away = [&](std::size_t i) {
            // Triangles of another material are infinitely far away, so a colour is never taken
            // across materials.
            return shape.triangles[i].slot == triangle.slot ? LengthSquared(middles[i] - middle) : kInfinity;
        };
        // Compares each coarse triangle with all the original ones: 2000 triangles take 500 times
        // 2000 steps. A shape without triangles never gets here.
        const std::size_t nearest = std::ranges::min(std::views::iota(std::size_t{0}, middles.size()), {}, away);
        const Color color = shape.vertices[shape.triangles[nearest].corners[0]].color;
        for (std::uint32_t& corner : triangle.corners) {
            corner = far.AddVertex({coarse.vertices[corner].position, coarse.vertices[corner].normal, {}, color});
        }
        far.triangles.push_back(triangle);
    }
    return far.Weld();
}

}  // namespace marvek::figures
