#include "engine/physics/world/narrow_phase.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>

#include "engine/physics/world/mesh_shape.h"
#include "engine/physics/world/world.h"

// All is worked out in the frame of the convex shape, where numbers are small however far out on the map it is.
namespace marvek::physics {
namespace {

/// Normals that agree better than this cosine are the same: about 1 degree.
constexpr float kSameDirection = 0.9998f;

struct BulletTriangle : btTriangleShape {
    explicit BulletTriangle(const Triangle& t) : btTriangleShape(ToBullet(t[0]), ToBullet(t[1]), ToBullet(t[2])) {
        setMargin(0);
    }
};

/// A triangle's plane, turned towards a shape: triangles are solid from both sides.
struct Face {
    Face(const Triangle& triangle, const Vec3& towards)
        : triangle(triangle), front(Cross(triangle[1] - triangle[0], triangle[2] - triangle[0])) {
        if (Degenerate()) return;
        normal = glm::normalize(front);
        normal *= Sign(Height(towards));
    }

    bool Degenerate() const { return LengthSquared(front) < 1e-20f; }
    float Height(const Vec3& point) const { return Dot(point - triangle[0], normal); }

    /// Whether `point` lies over the triangle, or no more than `slack` beside it.
    bool Covers(const Vec3& point, float slack = 0) const {
        for (int i = 0; i < 3; ++i) {
            const Vec3 inward = Cross(front, triangle[(i + 1) % 3] - triangle[i]);
            if (Dot(inward, point - triangle[i]) < -slack * Length(inward)) return false;
        }
        return true;
    }

    const Triangle& triangle;
    Vec3 front;
    Vec3 normal;
};

Vec3 LowestPoint(Shape& shape, const Vec3& up) {
    return FromBullet(shape.Convex().localGetSupportingVertex(ToBullet(-up)));
}

struct Gap {
    float distance = 0;
    Vec3 direction;  ///< from the first shape to the second; zero when they are deep in each other
};

Gap Measure(const btConvexShape& a, const Vec3& aPosition, const btConvexShape& b, const btTransform& bPose) {
    btGjkEpaSolver2::sResults result;
    if (!btGjkEpaSolver2::Distance(&a, ToBullet(Pose{aPosition}), &b, bPose, {1, 0, 0}, result)) return {};
    return {result.distance - a.getMargin() - b.getMargin(), -FromBullet(result.normal)};
}

/// Advances by the gap again and again, which never oversteps, since the shapes are convex.
float SweepConvex(const btConvexShape& moving, const Vec3& motion, const btConvexShape& other,
                  const btTransform& pose) {
    constexpr int kMostAdvances = 16;
    float share = 0;
    for (int i = 0; i < kMostAdvances && share < 1; ++i) {
        const Gap gap = Measure(moving, motion * share, other, pose);
        const float approach = Dot(motion, gap.direction);
        if (approach <= 0) return 1;
        if (gap.distance < kContactDistance) return std::max(share + (gap.distance + kImpactDepth) / approach, 0.0f);
        // Stopping short leaves a gap that still has a direction.
        share += (gap.distance - kContactDistance / 2) / approach;
    }
    return share;
}

/// Whether the surface goes on beyond `point` on the side of `normal`, in any mesh. Then the edge that gave that normal
/// is only a seam, on which a sliding body must not catch.
bool IsSeam(const World& world, const Vec3& point, const Vec3& normal) {
    constexpr float kReach = 0.01f;      // m
    constexpr float kLeastRise = 0.02f;  // a sine
    bool seam = false;
    const Bounds around = Grown({Vec3(), Vec3()}, kReach);
    world.tree.ForEachIn({point, point}, [&](const ColliderProxy& collider) {
        const MeshShape* mesh = collider.Triangles();
        if (!mesh) return;
        mesh->ForEachTriangle(Relative({point}, collider.pose), around, [&](const Triangle& triangle) {
            const Face face(triangle, Vec3());
            if (face.Degenerate() || face.Height(Vec3()) > kReach || !face.Covers(Vec3(), kReach)) return;
            for (const Vec3& corner : triangle) seam |= Dot(corner, normal) > kReach + kLeastRise * Length(corner);
        });
    });
    return seam;
}

/// Adds the points at which a convex collider touches triangles.
class TriangleContacts {
public:
    TriangleContacts(const ColliderProxy& convex, Patches& patches, btManifoldResult& result)
        : convex_(convex), shape_(*convex.shape), patches_(patches), result_(result) {}

    void operator()(const Triangle& triangle) const {
        const Face face(triangle, shape_.bounds.Center());
        if (face.Degenerate()) return;
        const Vec3 lowest = LowestPoint(shape_, face.normal);
        const float height = face.Height(lowest);
        if (height > kContactDistance) return;

        // The lowest point is one of several when they lie level, and it may be over another triangle than the rest:
        // a capsule that lands lying down must meet the ground with both its ends, and not at one end and at a point
        // of the search, whose small error would set it rolling.
        const bool restsOnFace = height > -2 * kImpactDepth && (face.Covers(lowest) || CornerTouches(face));
        if (!restsOnFace && !AddNearest(face)) return;
        // One point would let a flat side rock.
        for (const Vec3& corner : shape_.Corners()) {
            if (face.Covers(corner)) AddOnFace(face, corner - face.normal * shape_.rounding);
        }
    }

private:
    /// Whether a corner that lies over the face is as near it as a contact.
    bool CornerTouches(const Face& face) const {
        return std::ranges::any_of(shape_.Corners(), [&](const Vec3& corner) {
            return face.Covers(corner) && face.Height(corner - face.normal * shape_.rounding) <= kContactDistance;
        });
    }

    /// True when the contact is with the face and not with an edge.
    bool AddNearest(const Face& face) const {
        const BulletTriangle triangle(face.triangle);
        btVoronoiSimplexSolver simplex;
        btGjkEpaPenetrationDepthSolver depths;
        btGjkPairDetector::ClosestPointInput input;
        input.m_transformA = input.m_transformB = btTransform::getIdentity();
        btPointCollector nearest;
        btGjkPairDetector(&shape_.Convex(), &triangle, &simplex, &depths).getClosestPoints(input, nearest, nullptr);
        if (!nearest.m_hasResult || nearest.m_distance > kContactDistance) return false;

        const Vec3 point = FromBullet(nearest.m_pointInWorld);
        const Vec3 normal = FromBullet(nearest.m_normalOnBInWorld);
        const bool onFace = Dot(normal, face.normal) > kSameDirection;
        const Vec3 ownPoint = point + normal * nearest.m_distance;
        if (onFace) {
            // Right under the centre of a round part, or the search's small error would set it rolling.
            AddOnFace(face, ownPoint + (normal - face.normal) * shape_.rounding);
        } else if (IsSeam(convex_.world, Apply(convex_.pose, point), convex_.pose.rotation * normal)) {
            AddOnFace(face, ownPoint);
        } else {
            Add(point, normal, nearest.m_distance);
        }
        return onFace;
    }

    void AddOnFace(const Face& face, const Vec3& ownPoint) const {
        const float height = face.Height(ownPoint);
        Add(ownPoint - face.normal * height, face.normal, height);
    }

    void Add(const Vec3& point, const Vec3& normal, float distance) const {
        if (distance > kContactDistance) return;
        const btVector3 worldNormal = ToBullet(convex_.pose.rotation * normal);
        result_.setPersistentManifold(&patches_.For(worldNormal));
        result_.addContactPoint(worldNormal, ToBullet(Apply(convex_.pose, point)), distance);
    }

    const ColliderProxy& convex_;
    Shape& shape_;
    Patches& patches_;
    btManifoldResult& result_;
};

/// Bullet's test for two boxes finds overlap only. A skin on the first lets it find boxes that merely touch as well.
void CollideBoxes(const ColliderProxy& a, const ColliderProxy& b, btManifoldResult& result) {
    static constexpr float kSkin = kContactDistance / 2;
    struct WithoutSkin final : btDiscreteCollisionDetectorInterface::Result {
        explicit WithoutSkin(btManifoldResult& result) : result(result) {}
        void setShapeIdentifiersA(int, int) override {}
        void setShapeIdentifiersB(int, int) override {}
        void addContactPoint(const btVector3& normal, const btVector3& point, btScalar distance) override {
            result.addContactPoint(normal, point, distance + kSkin);
        }
        btManifoldResult& result;
    } points(result);

    const btBoxShape first(ToBullet(a.shape->bounds.max + kSkin));
    const btBoxShape second(ToBullet(b.shape->bounds.max));
    btBoxBoxDetector::ClosestPointInput input;
    input.m_transformA = ToBullet(a.pose);
    input.m_transformB = ToBullet(b.pose);
    btBoxBoxDetector(&first, &second).getClosestPoints(input, points, nullptr);
}

/// A rounded shape, the hull of balls about its corners, on a box. Each ball that lies within reach of the box meets it
/// on its own, as a sphere would, so that a capsule lying on a box is held at both ends; the nearest point of the whole
/// shape is found besides, for where it crosses an edge of the box with none of its ends near.
class RoundedOnBox {
public:
    /// `flipped` says that the box is the first collider of the pair.
    RoundedOnBox(const ColliderProxy& rounded, const ColliderProxy& box, bool flipped, Patches& patches,
                 btManifoldResult& result)
        : rounded_(*rounded.shape),
          box_(*box.shape),
          boxPose_(box.pose),
          inBox_(Relative(box.pose, rounded.pose)),
          flipped_(flipped),
          patches_(patches),
          result_(result) {}

    void operator()() const {
        const std::optional<Point> nearest = Nearest();
        // Where the balls hold the shape on a face, the search's own point there would only add its small error.
        bool held = false;
        for (const Vec3& corner : rounded_.Corners()) {
            const Point ball = Ball(Apply(inBox_, corner));
            if (ball.distance > kContactDistance) continue;
            held = held || (nearest && Dot(ball.normal, nearest->normal) > kSameDirection);
            Add(ball);
        }
        if (nearest && !held) Add(*nearest);
    }

private:
    /// A point on the box, and the normal there that points out towards the rounded shape, in the box's frame.
    struct Point {
        Vec3 onBox;
        Vec3 normal;
        float distance;
    };

    Point Ball(const Vec3& center) const {
        const Vec3 outside = center - box_.bounds.ClosestPoint(center);
        if (LengthSquared(outside) > 0) {
            const float gap = Length(outside);
            return {center - outside, outside / gap, gap - rounded_.rounding};
        }
        // A ball whose centre is in the box leaves it by the nearest face.
        const Vec3 depths = box_.bounds.max - glm::abs(center);
        const int axis = depths.x < depths.y ? (depths.x < depths.z ? 0 : 2) : (depths.y < depths.z ? 1 : 2);
        Vec3 normal;
        normal[axis] = center[axis] < 0 ? -1 : 1;
        Vec3 onBox = center;
        onBox[axis] = box_.bounds.max[axis] * normal[axis];
        return {onBox, normal, -depths[axis] - rounded_.rounding};
    }

    std::optional<Point> Nearest() const {
        btVoronoiSimplexSolver simplex;
        btGjkEpaPenetrationDepthSolver depths;
        btGjkPairDetector::ClosestPointInput input;
        input.m_transformA = ToBullet(inBox_);
        input.m_transformB = btTransform::getIdentity();
        btPointCollector nearest;
        btGjkPairDetector(&rounded_.Convex(), &box_.Convex(), &simplex, &depths)
            .getClosestPoints(input, nearest, nullptr);
        if (!nearest.m_hasResult || nearest.m_distance > kContactDistance) return {};
        return Point{FromBullet(nearest.m_pointInWorld), FromBullet(nearest.m_normalOnBInWorld), nearest.m_distance};
    }

    void Add(const Point& point) const {
        // Bullet wants the point on the second shape, and the normal that points from it towards the first.
        Vec3 normal = boxPose_.rotation * point.normal;
        Vec3 onSecond = Apply(boxPose_, point.onBox);
        if (flipped_) {
            onSecond += normal * point.distance;
            normal = -normal;
        }
        const btVector3 worldNormal = ToBullet(normal);
        result_.setPersistentManifold(&patches_.For(worldNormal));
        result_.addContactPoint(worldNormal, ToBullet(onSecond), point.distance);
    }

    Shape& rounded_;
    Shape& box_;
    const Pose& boxPose_;
    Pose inBox_;
    bool flipped_;
    Patches& patches_;
    btManifoldResult& result_;
};

void CollideConvex(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b, btManifoldResult& result) {
    btGjkEpaPenetrationDepthSolver depths;
    btConvexConvexAlgorithm(result.getPersistentManifold(), {}, &a, &b, &depths, /*numPerturbationIterations=*/0, 0)
        .processCollision(&a, &b, btDispatcherInfo(), &result);
}

/// With their faces known, Bullet finds all the points of two flat sides at once.
void PrepareFaces(btConvexShape& a, btConvexShape& b) {
    if (!a.isPolyhedral() || !b.isPolyhedral()) return;
    for (btConvexShape* shape : {&a, &b}) {
        auto& polyhedron = static_cast<btPolyhedralConvexShape&>(*shape);
        if (!polyhedron.getConvexPolyhedron()) polyhedron.initializePolyhedralFeatures();
    }
}

bool IsBox(const ColliderProxy& collider) {
    return collider.shape->Convex().getShapeType() == BOX_SHAPE_PROXYTYPE;
}

}  // namespace

bool Intersect(const ColliderProxy& convex, const ColliderProxy& other) {
    const btConvexShape& own = convex.shape->Convex();
    const Pose pose = Relative(convex.pose, other.pose);
    const MeshShape* mesh = other.Triangles();
    if (!mesh) return Measure(own, {}, other.shape->Convex(), ToBullet(pose)).distance <= 0;
    bool any = false;
    mesh->ForEachTriangle(pose, convex.shape->bounds, [&](const Triangle& triangle) {
        any = any || Measure(own, {}, BulletTriangle(triangle), btTransform::getIdentity()).distance <= 0;
    });
    return any;
}

void Collide(const ColliderProxy& convex, const ColliderProxy& other, Patches& patches) {
    btPersistentManifold& manifold = patches.First();
    const MeshShape* mesh = other.Triangles();
    const btTransform ownPose = ToBullet(convex.pose);
    const btTransform otherPose = ToBullet(other.pose);
    const btCollisionObjectWrapper a(nullptr, &convex.shape->Convex(), manifold.getBody0(), ownPose, -1, -1);
    const btCollisionObjectWrapper b(nullptr, mesh ? nullptr : &other.shape->Convex(), manifold.getBody1(), otherPose,
                                     -1, -1);
    btManifoldResult result(&a, &b);
    result.setPersistentManifold(&manifold);

    // Old points first, so that they are where they now belong when new ones compete with them for a place.
    patches.Refresh();
    if (mesh) {
        const Bounds reach = Grown(convex.shape->bounds, kContactDistance);
        return mesh->ForEachTriangle(Relative(convex.pose, other.pose), reach,
                                     TriangleContacts(convex, patches, result));
    }
    if (!Overlap(Apply(Relative(other.pose, convex.pose), convex.shape->bounds),
                 Grown(other.shape->bounds, kContactDistance)))
        return;
    if (IsBox(convex) && IsBox(other)) return CollideBoxes(convex, other, result);
    if (IsBox(other) && convex.shape->rounding > 0) return RoundedOnBox(convex, other, false, patches, result)();
    if (IsBox(convex) && other.shape->rounding > 0) return RoundedOnBox(other, convex, true, patches, result)();
    PrepareFaces(convex.shape->Convex(), other.shape->Convex());
    CollideConvex(a, b, result);
}

float FreeShare(const ColliderProxy& convex, const Vec3& motion, const ColliderProxy& other, bool touching) {
    Shape& shape = *convex.shape;
    const Vec3 travel = Inverse(convex.pose.rotation) * motion;
    const Pose pose = Relative(convex.pose, other.pose);
    const MeshShape* mesh = other.Triangles();
    if (!mesh) {
        const Bounds path =
            Swept(Apply(Relative(other.pose, convex.pose), shape.bounds), Inverse(other.pose.rotation) * motion);
        if (touching || !Overlap(path, other.shape->bounds)) return 1;
        return SweepConvex(shape.Convex(), travel, other.shape->Convex(), ToBullet(pose));
    }
    float share = 1;
    mesh->ForEachTriangle(pose, Swept(shape.bounds, travel), [&](const Triangle& triangle) {
        const Face face(triangle, shape.bounds.Center());
        if (face.Degenerate()) return;
        const float height = face.Height(LowestPoint(shape, face.normal));
        if (height + Dot(travel, face.normal) > -kImpactDepth) return;
        const BulletTriangle obstacle(triangle);
        const btTransform& unmoved = btTransform::getIdentity();
        if (touching && Measure(shape.Convex(), {}, obstacle, unmoved).distance < kContactDistance) return;
        share = std::min(share, SweepConvex(shape.Convex(), travel, obstacle, unmoved));
    });
    return share;
}

}  // namespace marvek::physics
