#include "world/viewing/camera_orbit.h"

#include "engine/core/clock.h"
#include "engine/device/display.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/describe.h"

namespace marvek {
namespace {

/// One edge of the screen, and the way that the camera moves while the pointer is at it.
struct Edge {
    int screenAxis;  ///< 0 across, 1 up the screen
    float side;      ///< +1 the right or top edge, -1 the left or bottom one
    int worldAxis;   ///< of the position that the limit holds
    Vec3 direction;  ///< in the camera's own frame
};

// Tested in this order, and only the first that holds moves it.
constexpr Edge kEdges[] = {
    {0, 1, 0, kRight},
    {0, -1, 0, -kRight},
    {1, 1, 2, kForward},
    {1, -1, 2, -kForward},
};

bool AtEdge(const Edge& edge, const Vec2& pointer, const Vec2& screen, float threshold) {
    const float from = pointer[edge.screenAxis];
    return edge.side > 0 ? from >= screen[edge.screenAxis] - threshold : from <= threshold;
}

}  // namespace

void CameraOrbit::OnStart() {
    scroll_limit_x += std::abs(Owner().Position().x);
    scroll_limit_z += std::abs(Owner().Position().z);
}

void CameraOrbit::OnFrame() {
    Zoom();
    if (Input::Get().MouseButton(kTurnButton).held) Turn();
    MoveAtAnEdge();
}

void CameraOrbit::Zoom() {
    const float notches = Input::Get().Axis("Mouse ScrollWheel");
    Owner().SetPosition(Owner().Position() + Vec3(0, -notches * zoom_speed, notches * zoom_speed));
}

void CameraOrbit::Turn() {
    rotation_y += Input::Get().Axis("Mouse X") * speed_x * Time::Delta();
    Owner().SetLocalEulerAngles({0, rotation_y, 0});
}

void CameraOrbit::MoveAtAnEdge() {
    const Vec2 pointer = Input::Get().MousePosition();
    const Vec3 position = Owner().Position();
    for (const Edge& edge : kEdges) {
        const float limit = edge.worldAxis == 0 ? scroll_limit_x : scroll_limit_z;
        if (!AtEdge(edge, pointer, ScreenSize(), edge_threshold) || edge.side * position[edge.worldAxis] > limit) {
            continue;
        }
        Owner().SetPosition(position + Owner().DirectionToWorld(edge.direction) * speed * Time::Delta());
        return;
    }
}

COMPONENT(CameraOrbit) {
    FIELDS(speed, zoom_speed, speed_x, rotation_y, edge_threshold, scroll_limit_x, scroll_limit_z);
}

void FollowCamera::OnStart() {
    my_trans = &Owner();
    if (const Ref<Camera> camera = Camera::Main()) cam_transform = &camera->Owner();
}

void FollowCamera::OnLateFrame() {
    if (cam_transform) my_trans->SetPosition(cam_transform->Position());
}

COMPONENT(FollowCamera) {
    FIELDS(cam_transform, my_trans);
}

}  // namespace marvek
