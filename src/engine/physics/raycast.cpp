/*
 * Answers ray queries against the colliders of the physics world. `Cast` does the shared work: it
 * normalises the ray, brings the world up to date, walks its tree and reports each hit to a
 * callback. `Raycast` keeps the nearest hit and `RaycastAll` collects and sorts them all.
 */
#include "engine/physics/raycast.h"

#include "engine/physics/physics.h"
#include "engine/physics/world/world.h"

namespace marvek {
namespace {

using physics::ColliderProxy;
using physics::ShapeHit;

/// Calls `found` for each collider that the ray hits within `length`, which it may shorten. `ray` is normalised.
template <class Found>
void Cast(Ray& ray, const float& length, LayerMask layers, Triggers triggers, Found found) {
    // A zero direction turns into NaN here and is caught by the next line. The negated comparison
    // there also turns away a NaN length, while infinity passes.
    ray.direction /= Length(ray.direction);
    if (!IsFinite(ray.origin) || !IsFinite(ray.direction) || !(length >= 0)) return;
    physics::World& world = Physics::Get().World();
    // Must come before the tree is searched, or colliders just made or moved would be missed.
    world.Sync();
    world.tree.ForEachAlong(ray, length, [&](const ColliderProxy& proxy) {
        if (!(layers & MaskOf(proxy.layer)) || (proxy.trigger && triggers == Triggers::Ignore)) return;
        // The ray is moved into the collider's space instead of the shape into the world's. Only
        // position and rotation are undone, so distances along the ray stay the same.
        const Quat back = Inverse(proxy.pose.rotation);
        const Ray local{back * (ray.origin - proxy.pose.position), back * ray.direction};
        if (const auto hit = proxy.shape->Cast(local, length)) found(proxy, *hit);
    });
}

RayHit Describe(const Ray& ray, const ColliderProxy& proxy, const ShapeHit& hit) {
    return {ray.At(hit.distance), proxy.pose.rotation * hit.normal, hit.distance,
            proxy.collider,       proxy.collider.material,          hit.triangle};
}

}  // namespace

std::optional<RayHit> Raycast(const Ray& ray, float maxDistance, LayerMask layers, Triggers triggers) {
    Ray unit = ray;
    const ColliderProxy* nearest = nullptr;
    ShapeHit nearestHit{};
    Cast(unit, maxDistance, layers, triggers, [&](const ColliderProxy& proxy, const ShapeHit& hit) {
        // Of two in one place the older wins, whichever the search comes to first.
        if (nearest && hit.distance == nearestHit.distance && nearest->Serial() < proxy.Serial()) return;
        nearest = &proxy;
        nearestHit = hit;
        // `Cast` holds a reference to this variable, so later shapes are tested only up to the
        // nearest hit so far.
        maxDistance = hit.distance;
    });
    if (!nearest) return {};
    return Describe(unit, *nearest, nearestHit);
}

std::vector<RayHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask layers, Triggers triggers) {
    Ray unit = ray;
    std::vector<RayHit> hits;
    // The length stays as it is here, so no collider is cut off by a nearer one. `unit` is
    // captured by reference and is already normalised when the callback runs.
    Cast(unit, maxDistance, layers, triggers,
         [&](const ColliderProxy& proxy, const ShapeHit& hit) { hits.push_back(Describe(unit, proxy, hit)); });
    // Equal distances are ordered by serial, which keeps the result independent of the order of
    // the search.
    std::ranges::sort(hits, {}, [](const RayHit& hit) { return std::pair(hit.distance, hit.collider->Serial()); });
    return hits;
}

}  // namespace marvek
