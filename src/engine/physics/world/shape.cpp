/*
 * Builds boxes and capsules that answer ray casts themselves, each paired with a Bullet convex
 * shape and the points that span it. `MakeBox` and `MakeCapsule` clamp the sizes, then set the
 * offset; casts and corners are in the shape's own frame and leave that offset out. Volume and
 * inertia come from the bounds unless the shape overrides them, as the capsule does.
 */
#include "engine/physics/world/shape.h"

#include <array>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace marvek::physics {
namespace {

/// No shape is thinner than twice this, m, so that a flat box still has two sides and a volume.
constexpr float kLeastExtent = 1e-4f;

class BoxShape final : public Shape {
public:
    explicit BoxShape(const Vec3& half) : box_(ToBullet(half)) {
        bounds = {-half, half};
        // The bits of `i` pick the signs: 5 is binary 101, which gives (+x, -y, +z).
        for (int i = 0; i < 8; ++i) corners_[i] = half * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    }

    std::optional<ShapeHit> Cast(const Ray& ray, float length) const override {
        const RaySpan span = Clip(ray, length, bounds);
        if (span.Empty() || span.axis < 0) return {};
        Vec3 normal;
        // A ray towards +x enters by the -x side, whose normal is (-1, 0, 0).
        normal[span.axis] = -Sign(ray.direction[span.axis]);
        return ShapeHit{span.enter, normal};
    }

    btConvexShape& Convex() override { return box_; }
    std::span<const Vec3> Corners() override { return corners_; }

private:
    btBoxShape box_;
    std::array<Vec3, 8> corners_;
};

/// How far along `direction`, which need not have length 1, a point outside a ball about the origin enters it.
float EnterBall(const Vec3& origin, const Vec3& direction, float radius) {
    const float speedSquared = LengthSquared(direction);
    // A ray along a capsule's axis has no speed across it, and only the end balls can stop it.
    if (speedSquared == 0) return kInfinity;
    // By way of the nearest point, which stays exact for a ray from far away.
    const float nearest = -Dot(origin, direction) / speedSquared;
    const float halfChordSquared = Square(radius) - LengthSquared(origin + direction * nearest);
    if (halfChordSquared < 0) return kInfinity;
    // The result counts in lengths of `direction`: from z = -5 along (0, 0, 2) with radius 1 it is
    // 2.5 - 0.5 = 2. A negative one means that the origin is inside or past the ball.
    const float enter = nearest - std::sqrt(halfChordSquared / speedSquared);
    return enter >= 0 ? enter : kInfinity;
}

class CapsuleShape final : public Shape {
public:
    // `ends_` is built from `half_`, which must stay declared before it.
    CapsuleShape(float radius, float straight) : half_(straight / 2), ends_{-kUp * half_, kUp * half_} {
        rounding = radius;
        bounds = Grown({ends_[0], ends_[1]}, radius);
        if (straight > 0) {
            convex_ = std::make_unique<btCapsuleShape>(radius, straight);
        } else {
            convex_ = std::make_unique<btSphereShape>(radius);
        }
    }

    std::optional<ShapeHit> Cast(const Ray& ray, float length) const override {
        if (Length(FromAxis(ray.origin)) < rounding) return {};
        // Seen along the axis, the side is a circle. The projected direction keeps its shorter
        // length, so the result still counts along the whole ray.
        float distance = EnterBall(ProjectOnPlane(ray.origin, kUp), ProjectOnPlane(ray.direction, kUp), rounding);
        // The circle stands for an endless cylinder; beyond the straight part only the ends count.
        if (distance < kInfinity && std::abs(ray.At(distance).y) > half_) distance = kInfinity;
        for (const Vec3& end : ends_) {
            distance = std::min(distance, EnterBall(ray.origin - end, ray.direction, rounding));
        }
        if (distance == kInfinity || distance > length) return {};
        return ShapeHit{distance, Normalized(FromAxis(ray.At(distance)))};
    }

    btConvexShape& Convex() override { return *convex_; }
    std::span<const Vec3> Corners() override { return ends_; }
    float Volume() const override { return kPi * Square(rounding) * (2 * half_ + BallLength()); }

    Vec3 InertiaPerKg() const override {
        const float r2 = Square(rounding);
        const float ballShare = BallLength() / (2 * half_ + BallLength());
        const float along = Lerp(r2 / 2, 0.4f * r2, ballShare);
        // Cylinder and ball are blended by their share of the volume. The round ends sit away from
        // the centre, hence the terms in `half_`: radius 1 and straight 2 give a share of 0.4 and
        // about 1.21 here.
        const float across =
            Lerp(r2 / 4 + Square(half_) / 3, 0.4f * r2 + half_ * (half_ + 0.75f * rounding), ballShare);
        return {across, along, across};
    }

private:
    Vec3 FromAxis(const Vec3& point) const { return point - kUp * Clamp(point.y, -half_, half_); }

    /// Of a cylinder as large as the two round ends.
    float BallLength() const { return rounding * 4 / 3; }

    float half_;
    std::array<Vec3, 2> ends_;
    std::unique_ptr<btConvexShape> convex_;
};

}  // namespace

float Shape::Volume() const {
    const Vec3 size = glm::max(bounds.Size(), kLeastExtent);
    return size.x * size.y * size.z;
}

Vec3 Shape::InertiaPerKg() const {
    const Vec3 squares = bounds.Size() * bounds.Size();
    return Vec3(squares.y + squares.z, squares.x + squares.z, squares.x + squares.y) / 12.0f;
}

std::unique_ptr<Shape> MakeBox(const Vec3& center, const Vec3& size) {
    // A size of (2, 0, -2) becomes half extents of (1, 0.0001, 1).
    auto box = std::make_unique<BoxShape>(glm::max(glm::abs(size) / 2.0f, kLeastExtent));
    box->offset.position = center;
    return box;
}

std::unique_ptr<Shape> MakeCapsule(const Pose& offset, float radius, float straight) {
    auto capsule = std::make_unique<CapsuleShape>(std::max(radius, kLeastExtent), std::max(straight, 0.0f));
    capsule->offset = offset;
    return capsule;
}

}  // namespace marvek::physics
