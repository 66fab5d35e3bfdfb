/*
 * Turns a collision into a push and a set of contact points, and moves the vertices near them in
 * each fitting panel and in the collider's mesh. The undamaged meshes gathered at the start stay
 * untouched: they are the measure for the depth limit, the crumpling noise and the normals, and
 * the goal of the repair. A dent clears `sleep`; while `repair` is also set, each frame draws the
 * panels back until all are whole, which sets `sleep` again and ends the request.
 */
#include "vehicle/damage/car_damage.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/scene/describe.h"
#include "vehicle/simulation/car_dynamics.h"

namespace marvek {
namespace {

constexpr float kMetresPerDecimetre = 0.1f;

bool IsBody(const Ref<Object>& child) {
    return child->Tag() == "Body" || child->Name() == "Body" || child->Name() == "body";
}

/// Turns the model's own normals by as much as the surface has turned. Plainly recomputed ones would show every seam
/// between panels, all over the car.
void RefreshNormals(Mesh& dented, const Mesh& original) {
    dented.RecalculateNormals();
    // A model without normals of its own keeps the recomputed ones.
    if (original.normals.empty()) return;

    // Recomputing the undented copy in the same way makes the difference zero where nothing has
    // moved, so such vertices keep the model's normal.
    Mesh whole = original;
    whole.RecalculateNormals();
    for (std::size_t i = 0; i < dented.normals.size(); ++i) {
        dented.normals[i] = Normalized(original.normals[i] + (dented.normals[i] - whole.normals[i]));
    }
}

}  // namespace

void CarDamage::OnStart() {
    for (const Ref<MeshRenderer>& renderer : Owner().GetAllInChildren<MeshRenderer>(Search::All)) {
        // Meshes that carry a collider themselves are left out and never dent as panels.
        if (renderer->SharedMesh() && !renderer->Get<Collider>()) {
            meshFilters_.push_back({renderer, renderer->SharedMesh(), nullptr});
        }
    }
    if (meshCollider) colliderVerts_ = meshCollider->SharedMesh();
    if (const Ref<Axles> axles = Get<Axles>(); axles && !axles->allWheels.empty()) {
        wheelLayer_ = axles->allWheels.front()->Owner().Layer();
    }
    AlignWithBody();
}

void CarDamage::AlignWithBody() {
    const std::vector<Ref<Object>> children = Owner().Children();
    const auto body = std::ranges::find_if(children, IsBody);
    if (body == children.end()) return;

    // A yaw of 0 gives a sign of 1, and 180 gives -1. A pitch of 90 becomes 270, the same turn as
    // -90.
    const Vec3 angles = (*body)->LocalEulerAngles();
    sign_ = std::cos(angles.y * kDegToRad);
    rot_ = AngleAxis(3 * angles.x, kRight);  // three quarter turns undo one
}

void CarDamage::OnContactBegin(const Contact& contact) {
    if (contact.points.empty()) return;
    const Vec3 normal = contact.points.front().normal;
    // At a `YforceDamp` of 1, a blow straight from above or below loses all its speed, and one
    // from the side loses none.
    const Vec3 velocity = contact.relativeVelocity * (1 - YforceDamp * std::abs(Dot(Owner().Up(), normal)));
    const float squareness = std::abs(Dot(normal, Normalized(velocity)));
    // The product is the speed along the normal: 12 m/s at a squareness of 0.5 counts as 6 and
    // dents at the default threshold, while 8 m/s counts as 4 and does not.
    if (Length(velocity) * squareness < minForce) return;

    sleep = false;
    // With the default multiplier, a square blow of 10 m/s pushes by 10 * 0.1 * 0.1 = 0.1 m.
    // Squareness weighs in again here, so a glancing blow is shallower as well as less likely to
    // dent.
    const Vec3 push = Owner().DirectionToLocal(velocity) * (multiplier * kMetresPerDecimetre * squareness);
    for (Panel& panel : meshFilters_) {
        if (!panel.Fitted()) continue;
        const Object& part = panel.renderer->Owner();
        // If the wheels share the car's own layer, the layer cannot tell them apart, and no part
        // is passed over as a wheel.
        const bool isWheel = part.Layer() == wheelLayer_ && wheelLayer_ != Owner().Layer();
        if (!isWheel) DentPanel(panel, BlowOn(part, contact, rot_ * push * sign_));
    }
    // The collider takes the push in the car's axes, without the body model's turn and sign.
    if (meshCollider && colliderVerts_) DentCollider(BlowOn(meshCollider->Owner(), contact, push));
}

CarDamage::Blow CarDamage::BlowOn(const Object& part, const Contact& contact, const Vec3& push) const {
    Blow blow{{}, push};
    for (const ContactPoint& touch : contact.points) blow.points.push_back(part.PointToLocal(touch.point));
    return blow;
}

// Tests the bounding box only, which spares distant panels both the walk over their vertices and a
// mesh of their own.
bool CarDamage::Reaches(const Blow& blow, const Mesh& mesh) const {
    return std::ranges::any_of(blow.points, [&](const Vec3& point) {
        return Distance(point, mesh.GetBounds().ClosestPoint(point)) < deformRadius;
    });
}

void CarDamage::Dent(Mesh& mesh, const Mesh& original, const Blow& blow) const {
    for (const Vec3& point : blow.points) {
        // One seed serves all vertices about a point, and the next point draws another, so
        // repeated blows crumple differently.
        const std::uint64_t seed = Random::Shared().Bits();
        for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
            Vec3& vertex = mesh.positions[i];
            const float distance = Distance(point, vertex);
            if (distance >= deformRadius) continue;

            // The vertices on both sides of a crease get the same noise, or the crease would tear open.
            const Vec3& home = original.positions[i];
            Random crumple(seed + static_cast<std::uint64_t>(RoundToInt(Dot(home, Vec3(7919, 104729, 1299709)))));
            // The push fades evenly with distance: at the default radius of 0.5, a vertex 0.25
            // away takes half of it. The noise does not fade.
            vertex += blow.push * (1 - distance / deformRadius) + crumple.OnUnitSphere() * deformNoise;
            // Measured from the undamaged place and not from the last one, so many blows together
            // cannot exceed the limit.
            if (maxDeform > 0) vertex = home + ClampLength(vertex - home, maxDeform);
        }
    }
    RefreshNormals(mesh, original);
}

void CarDamage::DentPanel(Panel& panel, const Blow& blow) const {
    if (!Reaches(blow, *panel.renderer->SharedMesh())) return;
    if (!panel.dented) panel.dented = std::make_shared<Mesh>(*panel.original);
    Dent(*panel.dented, *panel.original, blow);
    // `Fitted()` compares the renderer's mesh with `dented`; without this call the panel would
    // pass for one with a foreign mesh and be skipped from then on.
    panel.renderer->SetSharedMesh(panel.dented);
}

void CarDamage::DentCollider(const Blow& blow) {
    // Starts from the present mesh, so dents add up. It has to be a new object, because
    // `SetColliderMesh` ignores the mesh that is already set.
    const auto mesh = std::make_shared<Mesh>(*meshCollider->SharedMesh());
    Dent(*mesh, *colliderVerts_, blow);
    SetColliderMesh(mesh);
}

void CarDamage::SetColliderMesh(Asset<Mesh> mesh) {
    if (meshCollider->SharedMesh() == mesh) return;
    meshCollider->SetMesh(std::move(mesh));
    // The centre of mass is set again after each change of mesh, since a new collider shape can
    // make the physics engine work out another.
    if (const Ref<CarDynamics> dynamics = Get<CarDynamics>(); dynamics && dynamics->centerOfMass) {
        dynamics->body->SetCenterOfMass(dynamics->centerOfMass->LocalPosition());
    }
}

void CarDamage::OnFrame() {
    if (sleep || !repair || bounceBackSpeed <= 0) return;

    sleep = true;
    // `&=` calls `SpringBack` even after a panel has reported false, so all panels recover
    // together.
    for (Panel& panel : meshFilters_) sleep &= SpringBack(panel);
    // The collider returns to its undamaged mesh in the first frame of a repair; later frames find
    // it already set.
    if (meshCollider && colliderVerts_) SetColliderMesh(colliderVerts_);
    if (sleep) repair = false;
}

bool CarDamage::SpringBack(Panel& panel) const {
    // A part that is gone or has another mesh counts as whole, or the repair would never end.
    if (!panel.dented || !panel.Fitted()) return true;

    bool whole = true;
    for (std::size_t i = 0; i < panel.dented->positions.size(); ++i) {
        Vec3& vertex = panel.dented->positions[i];
        const Vec3& home = panel.original->positions[i];
        // Each frame covers a share of what is left, so the vertex nears its place without quite
        // arriving; hence the cap. At the defaults, 0.1 m shrinks to 0.002 m in about 2 s.
        vertex = Lerp(vertex, home, Time::Delta() * bounceBackSpeed);
        whole &= Distance(vertex, home) < bounceBackSleepCap;
    }
    if (whole) {
        panel.renderer->SetSharedMesh(panel.original);
        panel.dented = nullptr;
    } else {
        RefreshNormals(*panel.dented, *panel.original);
    }
    return whole;
}

COMPONENT(CarDamage) {
    FIELDS(meshCollider, deformNoise, deformRadius, maxDeform, minForce, multiplier, YforceDamp, bounceBackSpeed,
           bounceBackSleepCap, repair, sleep);
}

}  // namespace marvek
