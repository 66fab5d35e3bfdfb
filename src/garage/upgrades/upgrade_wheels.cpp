/*
 * Fits a wheel set to one axle of a car, from a copy of the set that sits under the car's
 * "Upgradable" and destroys itself afterwards. SetWheels takes back the spacer of the set before,
 * gives each wheel a new model, size and grip, and corrects the suspension travel by the change in
 * lift. What an axle was given is kept on the Upgradable as its clearance, so that the next set
 * can undo it. The front pass has to run before the rear one.
 */
#include "garage/upgrades/upgrade_wheels.h"

#include "engine/assets/template.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "garage/upgrades/upgradable.h"
#include "vehicle/car_description.h"
#include "vehicle/controller/axis_car_controller.h"
#include "vehicle/simulation/car_dynamics.h"

namespace marvek {
namespace {

constexpr float kGapOverOversizeWheel = 0.05f;  // m

// The sign of x tells the side, and a negative distance moves the wheel in: with 0.2 a wheel at
// -0.8 goes to -1.0, and with -0.2 it comes back.
void MoveOutwards(Object& wheel, float distance) {
    const Vec3 place = wheel.LocalPosition();
    wheel.SetLocalPosition(place + kRight * (place.x >= 0 ? distance : -distance));
}

void HideAllButDynoSupport(const Object& wheel) {
    for (const Ref<MeshRenderer>& renderer : wheel.GetAllInChildren<MeshRenderer>()) {
        if (renderer->Owner().Name() != "dyno_support") renderer->SetEnabled(false);
    }
}

}  // namespace

void UpgradeWheels::SetWheels(std::string_view modelName, bool useSpacers, WheelUpgradeAxle which) {
    Axles& axles = *Car().Get<Axles>();
    const bool front = which == WheelUpgradeAxle::frontAxle;
    WheelClearance& clearance = front ? u()->frontClearance : u()->rearClearance;
    // Done in the front pass alone, and before any wheels of an axle are gone through.
    if (front) axles.SetWheels();
    Axle& chosen = front ? axles.frontAxle : axles.rearAxle;
    const float lift = FitAxle(chosen, front ? tiresFront : tiresRear, modelName, useSpacers, clearance);
    // Travel adds up, so only the change is given: after a set that needed 0.06 m, one that needs
    // 0.08 adds 0.02, and one that needs none takes 0.06 away.
    GiveRoom(chosen, lift - clearance.lift);
    // Further axles wear the rear set, and take the room of the front set as well as of the rear one.
    for (Axle& axle : axles.otherAxles) {
        if (!front) FitAxle(axle, tiresRear, modelName, useSpacers, clearance);
        GiveRoom(axle, lift - clearance.lift);
    }
    // Replaced only now, because the loops above still need the old spacer and lift for the
    // further axles.
    clearance = ClearanceNeeded(useSpacers);
    Car().Get<CarDynamics>()->SetTiresType();
    Destroy(Owner());
}

float UpgradeWheels::FitAxle(Axle& axle, Tires tires, std::string_view modelName, bool useSpacers,
                             const WheelClearance& before) {
    float lift = 0;
    for (const Ref<Wheel>& wheel : axle.wheels) {
        MoveOutwards(wheel->Owner(), -before.spacer);
        lift = LoadWheelModel(*wheel, modelName, useSpacers);
        // Needs the current_radius that LoadWheelModel has just worked out.
        SetWheelParams(*wheel);
        wheel->forwardGripFactor = forwardGripFactor;
        wheel->sidewaysGripFactor = sidewaysGripFactor;
    }
    axle.tires = tires;
    axle.forwardGripFactor = forwardGripFactor;
    axle.sidewaysGripFactor = sidewaysGripFactor;
    // The lift depends on the set and the car, not on the wheel, so the last one stands for all;
    // an axle without wheels gives 0.
    return lift;
}

void UpgradeWheels::GiveRoom(Axle& axle, float lift) {
    axle.suspensionTravel += lift;
    for (const Ref<Wheel>& wheel : axle.wheels) wheel->suspensionTravel = axle.suspensionTravel;
}

float UpgradeWheels::LoadWheelModel(Wheel& wheel, std::string_view modelName, bool useSpacers) {
    Destroy(wheel.model);
    wheel.model = Instantiate(WheelSetPath(modelName), wheel.Owner());
    // This is the component on the new model, while the members used below belong to the copy that
    // does the fitting.
    const UpgradeWheels& set = *wheel.model->Get<UpgradeWheels>();
    UpdateHeight(wheel, set);
    wheel.UpdateModelTransform();
    wheel.ShowCaliper(!hide_calipers);
    RegisterRenderers(wheel);

    // For a car's wheel of 0.30 and a set of 0.32 to 0.40 modelled at 0.36, the radius is 0.32 and
    // the scale 0.32 / 0.36, about 0.89.
    current_radius = Clamp(Car().Get<QorCarDescription>()->default_wheel_radius, set.min_radius, set.max_radius);
    wheel.model->SetLocalScale(wheel.model->LocalScale() * (current_radius / radius));
    // Has to follow the loading, or the new model would show on the dyno.
    if (wheel.onDyno) HideAllButDynoSupport(wheel.Owner());

    const WheelClearance needed = ClearanceNeeded(useSpacers);
    MoveOutwards(wheel.Owner(), needed.spacer);
    return needed.lift;
}

WheelClearance UpgradeWheels::ClearanceNeeded(bool useSpacers) const {
    const float largest = Car().Get<QorCarDescription>()->default_wheel_radius * kArchRoom;
    if (min_radius <= largest) return {};
    if (useSpacers) return {.spacer = wheel_width};
    // With a car's wheel of 0.30 the arch takes 0.315, so a set that starts at 0.32 needs 0.32 +
    // 0.05 - 0.315 = 0.055 m, and one that starts at 0.31 needs nothing.
    return {.lift = min_radius + kGapOverOversizeWheel - largest};
}

void UpgradeWheels::RegisterRenderers(const Wheel& wheel) const {
    const Ref<AxisCarController> controller = Car().Get<AxisCarController>();
    if (!controller) return;
    for (const Ref<MeshRenderer>& renderer : wheel.model->GetAllInChildren<MeshRenderer>()) {
        if (renderer->Owner().Name() == "wheel_lp") {
            controller->AddMeshLowPolyRendererToAll(renderer);
        } else {
            controller->AddMeshRendererToAll(renderer);
        }
    }
    if (hide_calipers || !wheel.caliperModel) return;
    for (const Ref<MeshRenderer>& renderer : wheel.caliperModel->GetAllInChildren<MeshRenderer>()) {
        controller->AddMeshRendererToAll(renderer);
    }
}

void UpgradeWheels::UpdateHeight(const Wheel& wheel, const UpgradeWheels& set) {
    // Taken from the car's origin, not from a ray to the ground: a radius of 0.36 on a wheel 0.30
    // above the origin lifts the car by 0.06. It never lowers the car.
    const float sunk = set.radius - (wheel.Owner().Position().y - Car().Position().y);
    if (sunk > 0) Car().SetPosition(Car().Position() + kUp * sunk);
}

void UpgradeWheels::SetWheelParams(Wheel& wheel) const {
    wheel.radius = current_radius;
    wheel.rimRadius = rim_radius;
    wheel.mass = wheel_mass;
    wheel.width = wheel_width;
    wheel.SetTireStiffness();
}

Ref<Upgradable> UpgradeWheels::u() const {
    // Holds for the fitting copy only; the parent of a model on a wheel is the wheel's object.
    return Owner().Parent()->Get<Upgradable>();
}

Vec3 UpgradeWheels::PointOnGroundDy(const Vec3& point, float dy, Vec3& normal) const {
    // Starting above the point finds ground that the point has sunk into by less than 0.5 m.
    constexpr float kStartAbove = 0.5f, kReach = 100;  // m
    const LayerMask mask = ~MaskOf(Owner().Layer(), Owner().Parent()->Layer(), Layer::kNoIteraction);
    const auto hit = Raycast({point + kUp * kStartAbove, -kUp}, kReach, mask);
    normal = hit ? hit->normal : kUp;
    return hit ? hit->point + kUp * dy : point;
}

COMPONENT(UpgradeWheels) {
    FIELDS(forwardGripFactor, sidewaysGripFactor, radius, rim_radius, wheel_width, min_radius, max_radius, wheel_mass,
           tiresFront, tiresRear, current_radius, hide_calipers, has_2_part);
}

}  // namespace marvek
