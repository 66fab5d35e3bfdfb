#pragma once

#include "engine/scene/component.h"

namespace marvek {

/// A camera that looks down on a test scene: the mouse wheel brings it nearer, the right button and the mouse turn
/// it, and the pointer at an edge of the screen moves it that way, within limits about where it started.
class CameraOrbit : public Component {
public:
    /// The mouse's right button.
    static constexpr int kTurnButton = 1;

    float speed = 2;           ///< of an edge move, m/s
    float zoom_speed = 2;      ///< m a notch, down and forward
    float speed_x = 200;       ///< degrees a second for each unit of "Mouse X"
    float rotation_y = 0;      ///< degrees
    float edge_threshold = 5;  ///< pixels
    float scroll_limit_x = 5;  ///< m either side of x = 0, beyond where it started
    float scroll_limit_z = 5;  ///< the same along z

    void OnStart() override;
    void OnFrame() override;

private:
    void Zoom();
    void Turn();
    void MoveAtAnEdge();
};

/// Keeps its object where the main camera is, such as a lamp that lights whatever the camera looks at. It follows
/// late in the frame, once the camera has moved.
class FollowCamera : public Component {
public:
    Ref<Object> cam_transform;
    Ref<Object> my_trans;

    void OnStart() override;
    void OnLateFrame() override;
};

}  // namespace marvek
