/*
 * Converts points between the world, the viewport from 0 to 1 and the pixels of the target, and
 * builds the view and projection for drawing. The conversions rest on `HalfSize`, and z is the
 * distance ahead of the camera throughout. An enabled camera sits in the list held by `Graphics`,
 * which is where `Main` looks.
 */
#include "engine/render/camera.h"

#include "engine/render/graphics.h"
#include "engine/scene/describe.h"

namespace marvek {
namespace {

/// Half of the picture's width and height at `distance` ahead, m. The width is negative in a mirror.
Vec2 HalfSize(const Camera& camera, float distance) {
    // `fieldOfView` is the whole vertical angle: 60 degrees at 10 m gives about 5.77. An
    // orthographic picture has the same size at every distance.
    const float half =
        camera.orthographic ? camera.orthographicSize : distance * std::tan(camera.fieldOfView / 2 * kDegToRad);
    return {half * camera.Aspect() * (camera.mirrored ? -1 : 1), half};
}

}  // namespace

Ref<Camera> Camera::Main() {
    Camera* oldest = nullptr;
    for (Camera* camera : Graphics::Get().Cameras()) {
        // Of several the lowest serial wins, whatever order they were enabled in; with none the
        // result is null.
        if (camera->Owner().Tag() == kMainTag && (!oldest || camera->Serial() < oldest->Serial())) oldest = camera;
    }
    return oldest;
}

Rect Camera::PixelRect() const {
    const Vec2 whole = targetTexture ? Vec2(targetTexture->Width(), targetTexture->Height()) : ScreenSize();
    return {viewport.position * whole, viewport.size * whole};
}

float Camera::Aspect() const {
    if (aspect > 0) return aspect;
    const Vec2 size = PixelRect().size;
    // A picture without area counts as square, which avoids a division by zero.
    return size.x > 0 && size.y > 0 ? size.x / size.y : 1;
}

Mat4 Camera::Projection() const {
    if (orthographic) return Orthographic(HalfSize(*this, 0), nearClip, farClip);
    return Perspective(fieldOfView, mirrored ? -Aspect() : Aspect(), nearClip, farClip);
}

View Camera::GetView() const {
    View view(Owner().Position(), Owner().Rotation(), Projection());
    view.layers = cullingMask;
    view.cullDistances = layerCullDistances;
    view.detail = Graphics::Get().GetQuality().detail;
    return view;
}

Vec3 Camera::WorldToViewport(const Vec3& point) const {
    const Vec3 seen = Owner().DirectionToLocal(point - Owner().Position());
    const Vec2 half = HalfSize(*this, seen.z);
    // With 90 degrees, aspect 1 and a point 5 ahead and 2.5 to the right, x is 2.5 / 5 / 2 + 0.5 =
    // 0.75. Level with the camera, a perspective picture has no size to divide by.
    return {half.y == 0 ? Vec2(0) : Vec2(seen) / half / 2.0f + 0.5f, seen.z};
}

Vec3 Camera::ViewportToWorld(const Vec3& point) const {
    const Vec2 across = (Vec2(point) * 2.0f - 1.0f) * HalfSize(*this, point.z);
    return Owner().Position() + Owner().DirectionToWorld({across, point.z});
}

Vec3 Camera::WorldToScreen(const Vec3& point) const {
    const Vec3 inViewport = WorldToViewport(point);
    const Rect pixels = PixelRect();
    return {pixels.position + Vec2(inViewport) * pixels.size, inViewport.z};
}

Vec3 Camera::ScreenToWorld(const Vec3& point) const {
    const Rect pixels = PixelRect();
    return ViewportToWorld({(Vec2(point) - pixels.position) / pixels.size, point.z});
}

Ray Camera::ScreenPointToRay(const Vec2& point) const {
    const Vec3 origin = ScreenToWorld({point, nearClip});
    // Two depths of one pixel give the direction, so rays fan out in perspective and run parallel
    // in orthographic.
    return {origin, Normalized(ScreenToWorld({point, farClip}) - origin)};
}

void Camera::OnEnable() {
    Graphics::Get().cameras_.push_back(this);
}

void Camera::OnDisable() {
    std::erase(Graphics::Get().cameras_, this);
}

ENGINE_COMPONENT(Camera) {
    FIELDS(fieldOfView, nearClip, farClip, orthographic, orthographicSize, aspect, mirrored);
    FIELDS(depth, clear, backgroundColor, viewport, targetTexture, cullingMask, layerCullDistances);
}

}  // namespace marvek
