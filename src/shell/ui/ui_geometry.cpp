/*
 * Works out where points and interface elements lie on the canvas or screen, and whether two
 * elements overlap.
 */
#include "shell/ui/ui_geometry.h"

namespace marvek {

Vec2 CanvasExt::WorldToCanvas(const Canvas& canvas, const Vec3& position, Ref<Camera> camera) {
    if (!camera) camera = Camera::Main();
    // The viewport runs from 0 to 1, so 0.5 is its centre: (0.75, 0.5) on 800 by 600 gives (200,
    // 0).
    return camera ? (Vec2(camera->WorldToViewport(position)) - 0.5f) * canvas.Size() : Vec2();
}

Rect RectTransformExtensions::GetWorldRect(const UiRect& rect) {
    const auto [lowerLeft, upperLeft, upperRight, lowerRight] = rect.ScreenCorners();
    return {lowerLeft, {std::abs(upperRight.x - lowerLeft.x), std::abs(upperLeft.y - lowerLeft.y)}};
}

bool RectTransformExtensions::Overlaps(const UiRect& a, const UiRect& b) {
    const Rect first = GetWorldRect(a);
    const Rect second = GetWorldRect(b);
    return first.position.x < second.Max().x && second.position.x < first.Max().x &&
           first.position.y < second.Max().y && second.position.y < first.Max().y;
}

Rect RectTransformExtensions::WorldRect(const UiRect& rect) {
    const Vec2 size = rect.Size() * Vec2(rect.Owner().WorldScale());
    // At (100, 100), 40 by 20 with scale 2 becomes 80 by 40 from (60, 80).
    return {Vec2(rect.Owner().Position()) - size / 2.0f, size};
}

}  // namespace marvek
