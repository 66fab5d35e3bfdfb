/*
 * Poses and scales three kinds of part model between points that move with the suspension. OnStart
 * measures the model as built, and OnFrame divides a wanted length by that measure to get the
 * scale. The shaft also gathers its spin in physics steps, for OnFrame to draw.
 */
#include "vehicle/parts/suspension_models.h"

#include "engine/core/clock.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"

namespace marvek {
namespace {

/// Zero without a mesh.
Vec3 MeshSize(const Object& object) {
    const Ref<MeshRenderer> renderer = object.Get<MeshRenderer>();
    return renderer && renderer->SharedMesh() ? renderer->SharedMesh()->GetBounds().Size() : Vec3(0);
}

float Stretch(float length, float modelled) {
    // A model without a measured size keeps a scale of 1 instead of dividing by zero.
    return modelled > 0 ? length / modelled : 1;
}

}  // namespace

void AxleModel::OnStart() {
    constexpr float kInsideTheWheels = 0.2f;  // m
    model_default_width = MeshSize(Owner()).x;
    if (wheel1 && wheel2) wheels_x_distance = Distance(wheel1->Position(), wheel2->Position()) - kInsideTheWheels;
}

void AxleModel::OnFrame() {
    if (!wheel1 || !wheel2) return;
    const Vec3 left = wheel1->Position(), right = wheel2->Position(), forward = Owner().Root().Forward();
    // The up vector is square to the line between the hubs, so the axle tilts when one wheel
    // rises; swapping the operands of Cross would turn it upside down.
    Owner().SetPose((left + right) / 2.0f, LookRotation(forward, Cross(left - right, forward)));
    // The length dates from the start, so the axle keeps its width as the wheels move: hubs 1.6 m
    // apart give 1.4 m, which a 1.4 m model shows at scale 1.
    Owner().SetLocalScale({Stretch(wheels_x_distance, model_default_width), 1, 1});
}

void CardanModel::OnStart() {
    if (use_dinamic_scale) model_default_length = MeshSize(Owner()).z;
    if (tr_from && tr_to) wheels_x_distance = Distance(tr_from->Position(), tr_to->Position());
}

void CardanModel::OnPhysicsStep() {
    if (!dt || !wheel1 || !wheel2) return;
    const float speed = std::max({dt->deltaDifferentialSpeed, wheel1->angularVelocity, wheel2->angularVelocity});
    rot_angle += Time::Delta() * rotation_direction * speed;
}

void CardanModel::OnFrame() {
    if (!tr_from || !tr_to) return;
    const Vec3 from = tr_from->Position(), to = tr_to->Position();
    if (use_dinamic_scale) Owner().SetLocalScale(Vec3(scaleK * Stretch(Distance(from, to), model_default_length)));
    // The spin is multiplied on the right, so it is about the shaft's own z; 2.25 turns repeat to
    // 0.25, or 90 degrees.
    Owner().SetPose((from + to) / 2.0f, LookRotation(to - from) * Euler(0, 0, Repeat(rot_angle, 1) * 360));
}

void SpringModel::OnStart() {
    // The spring stands upright, so its height in the world is its length along its own z.
    if (const Ref<Renderer> renderer = Get<Renderer>()) model_default_height = renderer->WorldBounds().Size().y;
    startScale = Owner().LocalScale();
}

void SpringModel::OnFrame() {
    if (!jointUp || !jointDown) return;
    actual_joints_distance = Distance(jointUp->Position(), jointDown->Position());
    Owner().SetPosition(jointDown->Position());
    Owner().SetLocalScale({startScale.x, startScale.y, Stretch(actual_joints_distance, model_default_height)});
}

COMPONENT(AxleModel) {
    FIELDS(wheel1, wheel2, model_default_width, wheels_x_distance);
}

COMPONENT(CardanModel) {
    FIELDS(dt, wheel1, wheel2, tr_from, tr_to, rotation_direction, use_dinamic_scale, scaleK, rot_angle,
           model_default_length, wheels_x_distance);
}

COMPONENT(SpringModel) {
    FIELDS(jointUp, jointDown, model_default_height, actual_joints_distance, startScale);
}

}  // namespace marvek
