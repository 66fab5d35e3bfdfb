#pragma once

#include <LinearMath/btTransform.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/geometry.h"

/// The inside of the physics engine. Only engine/physics includes the headers of this folder.
namespace marvek::physics {

/// Surfaces nearer than this are in contact, m. It is Bullet's own distance for keeping a contact point.
inline constexpr float kContactDistance = 0.02f;

inline btVector3 ToBullet(const Vec3& v) {
    return {v.x, v.y, v.z};
}

inline btTransform ToBullet(const Pose& pose) {
    const Quat& q = pose.rotation;
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(pose.position));
}

inline Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

inline Quat FromBullet(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

inline Vec3 Apply(const Pose& frame, const Vec3& local) {
    return frame.position + frame.rotation * local;
}

inline Pose Apply(const Pose& frame, const Pose& local) {
    return {Apply(frame, local.position), frame.rotation * local.rotation};
}

inline Bounds Apply(const Pose& frame, const Bounds& local) {
    const Vec3 center = Apply(frame, local.Center());
    const Vec3 half = local.Extents();
    const glm::mat3 axes = glm::mat3_cast(frame.rotation);
    const Vec3 reach = glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y + glm::abs(axes[2]) * half.z;
    return {center - reach, center + reach};
}

/// `pose` as seen from `frame`.
inline Pose Relative(const Pose& frame, const Pose& pose) {
    const Quat back = Inverse(frame.rotation);
    return {back * (pose.position - frame.position), back * pose.rotation};
}

inline Pose Between(const Pose& from, const Pose& to, float t) {
    return {Lerp(from.position, to.position, t), Lerp(from.rotation, to.rotation, t)};
}

inline Bounds Grown(const Bounds& bounds, float margin) {
    return {bounds.min - margin, bounds.max + margin};
}

/// All the room that `bounds` takes on its way.
inline Bounds Swept(const Bounds& bounds, const Vec3& motion) {
    return {bounds.min + glm::min(motion, 0.0f), bounds.max + glm::max(motion, 0.0f)};
}

inline bool Overlap(const Bounds& a, const Bounds& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.z <= b.max.z && b.min.z <= a.max.z && a.min.y <= b.max.y &&
           b.min.y <= a.max.y;
}

/// The stretch of a ray that lies in a box, as distances along it.
struct RaySpan {
    float enter;
    float leave;
    int axis = -1;  ///< of the face by which it enters; none when it starts inside

    bool Empty() const { return enter > leave; }
};

inline RaySpan Clip(const Ray& ray, float length, const Bounds& box) {
    RaySpan span{0, length};
    for (int axis = 0; axis < 3 && !span.Empty(); ++axis) {
        const float low = box.min[axis] - ray.origin[axis];
        const float high = box.max[axis] - ray.origin[axis];
        const float direction = ray.direction[axis];
        if (direction == 0) {
            if (low > 0 || high < 0) return {1, 0};
            continue;
        }
        const float enter = (direction > 0 ? low : high) / direction;
        if (enter >= span.enter) span = {enter, span.leave, axis};
        span.leave = std::min(span.leave, (direction > 0 ? high : low) / direction);
    }
    return span;
}

}  // namespace marvek::physics
