#include "vehicle/camera/garage_framing.h"

#include <algorithm>

#include "engine/physics/collider.h"

namespace marvek {
namespace {

constexpr float kClearance = 0.1f;  ///< m beyond the room, the least radius there is
constexpr float kFarthest = 60;     ///< m
constexpr int kHalvings = 24;

/// The room stands in a cylinder around the stand: this looks at its nearest upright edge and at its sides.
bool ShowsWhole(const CarRoom& room, float radius, float eye, float aim, float side, const Vec2& halfView) {
    const float near = radius - room.reach;
    const float pitch = std::atan2(eye - aim, radius) / kDegToRad;  // downwards
    const float top = std::atan2(room.height - eye, near) / kDegToRad + pitch;
    const float bottom = std::atan2(eye, near) / kDegToRad - pitch;
    const float across = (std::asin(room.reach / radius) + std::atan2(std::abs(side), radius)) / kDegToRad;
    return top <= halfView.y && bottom <= halfView.y && across <= halfView.x;
}

}  // namespace

CarRoom RoomAround(const Object& car, const Vec3& stand) {
    Bounds bounds;
    for (const Ref<Collider>& collider : car.GetAllInChildren<Collider>()) {
        if (!collider->IsTrigger()) bounds.Include(collider->WorldBounds());
    }
    if (bounds.Empty()) return {};
    CarRoom room{.height = bounds.max.y - stand.y};
    for (const float x : {bounds.min.x, bounds.max.x}) {
        for (const float z : {bounds.min.z, bounds.max.z}) {
            room.reach = std::max(room.reach, Length(Vec2(x - stand.x, z - stand.z)));
        }
    }
    return room;
}

float OrbitShowingWhole(const CarRoom& room, float eye, float aim, float side, const Vec2& halfView) {
    float low = room.reach + kClearance, high = kFarthest;
    if (ShowsWhole(room, low, eye, aim, side, halfView)) return low;
    // The farther away, the smaller the car shows, so the least radius that does is found by halving.
    for (int i = 0; i < kHalvings; ++i) {
        const float middle = (low + high) / 2;
        (ShowsWhole(room, middle, eye, aim, side, halfView) ? high : low) = middle;
    }
    return high;
}

}  // namespace marvek
