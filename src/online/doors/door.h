#pragma once

#include "engine/scene/component.h"

namespace marvek {

/// Only the two moving states animate.
enum class DoorStatus { dsOpened, dsClosed, dsOpening, dsClosing };

/// A gate, garage door or barrier of a map that swings or slides between the pose it has in the scene, which is its
/// closed pose, and an open pose. Locks drive it, here and, through the room server, on every other client.
class Door : public Component {
public:
    bool locked = false;            ///< it then neither opens nor closes
    float opening_time = 1.2f;      ///< s
    float closing_time = 1;         ///< s
    Ref<Object> opened;             ///< when set, its local pose is the open pose
    Vec3 rotateLocalEulerDelta;     ///< without `opened`: the open angles less the closed ones, degrees
    Vec3 rotateLocalPositionDelta;  ///< without `opened`: the open place less the closed one, m

    DoorStatus status = DoorStatus::dsClosed;

    Vec3 rotateStartLocalPosition;    ///< where the present move began
    Vec3 rotateStartLocalEulerAngle;  ///< degrees
    float start_changing_time = 0;    ///< game time at which the present move began, s
    float norm_time = 0;              ///< the share of the present move that has passed
    Vec3 closedPos;
    Quat closedRot;
    int id = 0;  ///< by which the room names it

    void OnCreate() override;
    void OnFrame() override;

    /// False, and nothing changes, while it is locked.
    bool OpenDoor();
    void CloseDoor();

    /// For the state that the room holds: it shows that pose from the next frame, when closing takes no longer than
    /// opening. The start is put back by the opening time either way, and a locked door stays where it is.
    void SetImmeadiately(bool isOpened);

    Vec3 OpenPosition() const;
    Quat OpenRotation() const;

private:
    void StartMove(DoorStatus moving);
    /// One frame of easing toward a pose; true once the move is over.
    bool Ease(float duration, const Vec3& position, const Quat& rotation);
};

}  // namespace marvek
