/*
 * Moves scenery in two ways: by time along a list of points, or at a fixed speed towards one
 * point. `QorTimeMoving` does nothing until `StartMove()` has run, since its time is measured from
 * there. A `QorPlane` likewise waits for `Validate()`, which `PlaneTrigger` calls on its copy
 * after filling in both ends.
 */
#include "world/scenery/flight.h"

#include "engine/core/clock.h"
#include "engine/core/rotation.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace marvek {

void QorTimeMoving::StartMove() {
    startTime_ = Time::SinceSceneLoad();
    if (obj) lastPosition_ = obj->Position();
    moving_ = true;
}

void QorTimeMoving::OnFrame() {
    if (!moving_ || !obj || trajectory.empty()) return;
    Follow(Time::SinceSceneLoad() - startTime_);
}

void QorTimeMoving::Follow(float elapsed) {
    const int count = static_cast<int>(trajectory.size());
    // Without a time to take there is no leg to fly: it drifts as from the end.
    const float legs = trajectory_time > 0 ? std::floor(elapsed / trajectory_time * static_cast<float>(count))
                                           : static_cast<float>(count);
    // With 5 points and 10 s a leg takes 2 s: at 5 s `leg` is 2 and the object is halfway from
    // point 2 to point 3; from 6 s `next` is 4 and it drifts. With one or two points it drifts at
    // once, by `speed` as set.
    const int leg = static_cast<int>(Clamp(legs, 0, static_cast<float>(count - 1)));
    const int next = std::min(leg + 1, count - 1);
    if (next > count - 2) {
        obj->SetPosition(obj->Position() + speed);
        return;
    }
    const Ref<Object>& start = trajectory[leg];
    const Ref<Object>& end = trajectory[next];
    const float legTime = trajectory_time / static_cast<float>(count);
    const float share = Clamp01((elapsed - static_cast<float>(leg) * legTime) / legTime);
    const Vec3 position = Lerp(start->Position(), end->Position(), share);
    obj->SetPose(position, Lerp(start->Rotation(), end->Rotation(), share));
    // The step of this frame is kept because the drift adds it once a frame, without the frame
    // time.
    speed = position - lastPosition_;
    lastPosition_ = position;
}

COMPONENT(QorTimeMoving) {
    FIELDS(obj, trajectory, trajectory_time, speed);
    METHODS(StartMove);
}

void QorPlane::Validate() {
    if (validated_ || !from || !to) return;
    Owner().SetPosition(from->Position());
    Owner().LookAt(to->Position());
    validated_ = true;
    LogInfo("plane started");
}

void QorPlane::OnFrame() {
    if (!validated_ || !to) return;
    // Aims anew each frame, so it follows `to` if that moves.
    Owner().LookAt(to->Position());
    Owner().SetPosition(Owner().Position() + Owner().Forward() * kSpeed * Time::Delta());
    if (LengthSquared(to->Position() - Owner().Position()) < kArrivalSq) {
        LogInfo("plane destroyed");
        Destroy(Owner());
    }
}

COMPONENT(QorPlane) {
    FIELDS(from, to);
    METHODS(Validate);
}

void PlaneTrigger::OnTriggerEnter(Collider&) {
    if (used || !plane || !from) return;
    // Set before the copy is made, so that a later entry makes no second one; a missing `plane` or
    // `from` leaves the trigger unused.
    used = true;
    const Ref<Object> copy = Instantiate(plane->Root(), from->Position(), Quat());
    if (const auto flight = copy->Get<QorPlane>()) {
        flight->from = from;
        flight->to = to;
        flight->Validate();
    } else {
        LogError("{}: its plane has no QorPlane", Owner().Path());
    }
}

COMPONENT(PlaneTrigger) {
    FIELDS(plane, from, to, used);
}

}  // namespace marvek
