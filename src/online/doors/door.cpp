#include "online/doors/door.h"

#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/core/rotation.h"
#include "engine/scene/describe.h"
#include "online/doors/network_id.h"

namespace marvek {

void Door::OnCreate() {
    id = NetworkIdOf(Owner());
    closedPos = Owner().LocalPosition();
    closedRot = Owner().LocalRotation();
}

void Door::OnFrame() {
    if (status == DoorStatus::dsClosing && Ease(closing_time, closedPos, closedRot)) status = DoorStatus::dsClosed;
    if (status == DoorStatus::dsOpening && Ease(opening_time, OpenPosition(), OpenRotation())) {
        status = DoorStatus::dsOpened;
    }
}

bool Door::Ease(float duration, const Vec3& position, const Quat& rotation) {
    norm_time = (Time::Now() - start_changing_time) / duration;
    if (norm_time > 1) {
        Owner().SetLocalPose(position, rotation);
        return true;
    }
    // Each frame starts from where the last one left it, so the door slows as it nears the pose.
    const float share = Clamp01(norm_time);
    const Object& door = Owner();
    Owner().SetLocalPose(door.LocalPosition() + (position - door.LocalPosition()) * share,
                         Lerp(door.LocalRotation(), rotation, share));
    return false;
}

Vec3 Door::OpenPosition() const {
    // The deltas count from the closed pose: a door that opens again from half way, or from open, would otherwise
    // take the place it stands in for the closed one and turn past its open pose.
    return opened ? opened->LocalPosition() : closedPos + rotateLocalPositionDelta;
}

Quat Door::OpenRotation() const {
    return opened ? opened->LocalRotation() : Euler(EulerAngles(closedRot) + rotateLocalEulerDelta);
}

bool Door::OpenDoor() {
    if (locked) return false;
    StartMove(DoorStatus::dsOpening);
    return true;
}

void Door::CloseDoor() {
    if (!locked) StartMove(DoorStatus::dsClosing);
}

void Door::StartMove(DoorStatus moving) {
    if (status != moving) {
        rotateStartLocalPosition = Owner().LocalPosition();
        rotateStartLocalEulerAngle = Owner().LocalEulerAngles();
    }
    start_changing_time = Time::Now();
    status = moving;
}

void Door::SetImmeadiately(bool isOpened) {
    if (isOpened) {
        OpenDoor();
    } else {
        CloseDoor();
    }
    start_changing_time = Time::Now() - opening_time;
}

COMPONENT(Door) {
    FIELDS(locked, opening_time, closing_time, opened, rotateLocalEulerDelta, rotateLocalPositionDelta, status,
           rotateStartLocalPosition, rotateStartLocalEulerAngle, start_changing_time, norm_time, closedPos, closedRot,
           id);
    METHODS(OpenDoor, CloseDoor, SetImmeadiately);
}

}  // namespace marvek
