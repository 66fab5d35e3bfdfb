#pragma once

#include "engine/render/texture.h"
#include "engine/render/view.h"

namespace marvek {

enum class CameraClear {
    Skybox,  ///< the environment's sky box, or the background colour when there is none
    Color,
    Depth,  ///< draws over the cameras before it
    Nothing,
};

/// Looks along its object's forward axis. Screen points are pixels from the lower left corner, and viewport points
/// run from 0 to 1 across the camera's picture; the z of both is the distance ahead of the camera, m.
class Camera : public Component {
public:
    static constexpr std::string_view kMainTag = "MainCamera";

    /// The oldest running camera on an object with that tag.
    static Ref<Camera> Main();

    float fieldOfView = 60;  ///< from bottom to top, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  ///< half of the height, m
    float aspect = 0;            ///< width over height of what it sees; 0 for that of its picture
    bool mirrored = false;       ///< swaps left and right

    float depth = 0;  ///< the lower is drawn first
    CameraClear clear = CameraClear::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f};
    Rect viewport{{0, 0}, {1, 1}};  ///< its share of the screen or texture
    Asset<RenderTexture> targetTexture;

    LayerMask cullingMask = kAllLayers;
    std::array<float, Layer::kCount> layerCullDistances{};  ///< m; 0 means the far clip distance

    Rect PixelRect() const;
    float Aspect() const;
    Mat4 Projection() const;
    View GetView() const;

    Vec3 WorldToViewport(const Vec3& point) const;
    Vec3 ViewportToWorld(const Vec3& point) const;
    Vec3 WorldToScreen(const Vec3& point) const;
    Vec3 ScreenToWorld(const Vec3& point) const;

    /// From the near plane.
    Ray ScreenPointToRay(const Vec2& point) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace marvek
