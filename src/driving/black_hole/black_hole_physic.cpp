#include "driving/black_hole/black_hole_physic.h"

#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "vehicle/simulation/drivetrain.h"

namespace marvek {

using namespace black_hole;

RECORD(MaterialForBH) {
    FIELDS(material, gradient);
}

void BlackHolePhysic::OnStart() {
    tr = Owner();
    gc = Find<GameControl>("GameControl");
    gravityBefore_ = Physics::Get().Gravity();
}

void BlackHolePhysic::OnFrame() {
    // On a room's map the hole comes with the background, before the garage wakes its driving controller.
    if (!gc) gc = Find<GameControl>("GameControl");
    if (!gc || !gc->car || !tr) return;
    Object& car = *gc->car;
    const Vec3 toHole = tr->Position() - car.Position();
    const float distance = Length(toHole);
    gravity_proportion = GravityProportion(distance);
    color_gravity_proportion = ColorGravityProportion(distance);
    Tint();
    // The core needs the camera in its first frame, so it is looked for before that.
    if (!cam) {
        if (const Ref<Camera> main = Camera::Main()) cam = main->Owner().Get<CarCamera>();
    }
    Grip(car, toHole, distance);
    BreakOverRevvingEngine(car);
    Physics::Get().SetGravity(WorldGravity(toHole, gravity_proportion));
}

void BlackHolePhysic::OnDestroy() {
    // The world's gravity outlives the scene, and the next one must not fall toward a hole that is gone.
    if (gravityBefore_) Physics::Get().SetGravity(*gravityBefore_);
}

void BlackHolePhysic::Tint() {
    for (const MaterialForBH& entry : materials) {
        if (!entry.material || entry.gradient.size() < 2) continue;
        if (const auto color = GradientColor(entry.gradient, color_gravity_proportion))
            entry.material->SetColor(kTint, *color);
    }
}

/// The force is added with every frame and not every step, so the pull grows with the frame rate; it has always
/// drawn cars in this way, and the scene is laid out for that.
void BlackHolePhysic::Grip(Object& car, const Vec3& toHole, float distance) {
    const Zone zone = ZoneAt(distance);
    if (zone == Zone::Edge) return;
    const Ref<Rigidbody> body = car.Get<Rigidbody>();
    const Ref<Camera> view = Camera::Main();
    if (body) body->AddForce(Pull(toHole), ForceMode::Force);
    if (zone == Zone::Outside) {
        if (view) view->fieldOfView = kUsualView;
        ShowMoons(true);
        return;
    }
    ShowMoons(false);
    if (view) view->fieldOfView = WidenedView(view->fieldOfView, Time::Delta());
    if (cam && cam->camMode == CameraMode::InsideCar && cam->ax) cam->ax->SwitchView();
    // Once inside, the car keeps this grip: nothing gives the body its damping back.
    if (body) {
        body->linearDamping = gravity_proportion;
        body->angularDamping = gravity_proportion * kAngularGrip;
    }
}

void BlackHolePhysic::ShowMoons(bool show) {
    if (moon.size() < kMoons) {
        if (!std::exchange(moonsMissingTold_, true))
            LogWarning("{}: it needs two moons and has {}", Owner().Path(), moon.size());
        return;
    }
    for (std::size_t i = 0; i < kMoons; ++i) {
        if (moon[i]) moon[i]->SetEnabled(show);
    }
}

void BlackHolePhysic::BreakOverRevvingEngine(Object& car) {
    const Ref<Drivetrain> drivetrain = car.Get<Drivetrain>();
    if (drivetrain && !drivetrain->engine_broken && drivetrain->rpm > drivetrain->maxRPM + kOverRev)
        brokeEngine(*drivetrain);
}

void BlackHolePhysic::brokeEngine(Drivetrain& drivetrain) {
    drivetrain.disengageRPM = 0;
    drivetrain.engageRPM = drivetrain.maxRPM;
    drivetrain.rpm = -1;
    for (Vec2& point : drivetrain.perfomance) point.y = 0;
    drivetrain.engine_broken = true;
    LogInfo("{}: the engine is broken", drivetrain.Owner().Path());
}

COMPONENT(BlackHolePhysic) {
    FIELDS(gc, tr, cam, materials, moon, gravity_proportion, color_gravity_proportion);
}

}  // namespace marvek
