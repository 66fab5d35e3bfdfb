#pragma once

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace marvek {

namespace CanvasExt {

/// Where a point of the world shows, in the canvas's units from its centre. Without a camera the main one is asked,
/// and without that the answer is the centre.
Vec2 WorldToCanvas(const Canvas& canvas, const Vec3& position, Ref<Camera> camera = {});

}  // namespace CanvasExt

/// The world of a canvas is the screen: these rectangles are in pixels.
namespace RectTransformExtensions {

Rect GetWorldRect(const UiRect& rect);

/// Rectangles that only touch do not overlap.
bool Overlaps(const UiRect& a, const UiRect& b);

/// Its scaled size around its position, as if the pivot were in the middle.
Rect WorldRect(const UiRect& rect);

}  // namespace RectTransformExtensions
}  // namespace marvek
