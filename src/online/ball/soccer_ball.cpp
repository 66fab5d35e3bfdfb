/*
 * Moves the shared ball between the positions that the server sends. GetModelPos keeps each finite
 * position and its time; OnFrame pushes the body toward it and eases the model after the body.
 * OnStart gives the ball to the room link and OnDestroy takes it back, so that the link keeps no
 * pointer to a dead ball.
 */
#include "online/ball/soccer_ball.h"

#include "common/driving_roles.h"
#include "engine/core/clock.h"
#include "engine/core/rotation.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace marvek {
namespace {

constexpr std::string_view kManager = "MarvekNetworkManager";

}  // namespace

void SoccerBall::OnCreate() {
    tr = Owner();
    if (model) model_tr = Instantiate(model->Root(), Owner().Position(), Owner().Rotation());
    mnm = Find<RoomLink>(kManager);
}

void SoccerBall::OnStart() {
    mnm = Find<RoomLink>(kManager);
    if (mnm) mnm->SetBall(this);
}

void SoccerBall::OnDestroy() {
    Destroy(model_tr);
    if (mnm) mnm->SetBall(nullptr);
}

void SoccerBall::GetModelPos(const Vec3& pos) {
    // What a peer sends must not reach the physics.
    if (!IsFinite(pos)) return;
    // Only the first position places the ball outright; later ones work through the pull in
    // OnFrame.
    if (getModelPosTime == kNoneYet) Owner().SetPosition(pos);
    getModelPosTime = Time::Now();
    serverPos = pos;
}

void SoccerBall::OnFrame() {
    const auto scene = FindRole<DrivingScene>("GameControl");
    if (!scene || !scene->PlayerCar() || !tr) return;
    // Once a frame and not scaled by its length: the pull has always been tuned so.
    if (rb) rb->AddForce((serverPos - tr->Position()) * kPull, ForceMode::VelocityChange);
    if (!model_tr) return;
    // 0.02 s after a position t is 0.4, and from 0.05 s on it is 1.
    const float t = Clamp01((Time::Now() - getModelPosTime) / kCatchUpSeconds);
    model_tr->SetPose(Lerp(model_tr->Position(), tr->Position(), t), Slerp(model_tr->Rotation(), tr->Rotation(), t));
}

COMPONENT(SoccerBall) {
    FIELDS(model, model_tr, tr, getModelPosTime, rb, serverPos);
    METHODS(GetModelPos);
}

}  // namespace marvek
