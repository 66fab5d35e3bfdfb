#pragma once

#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace marvek {

/// A house or shed that sits down on the terrain when asked, and leans with it.
class QorHouse : public Component {
public:
    static constexpr float kProbeRise = 20;     ///< above the point, where a ray to the ground starts, m
    static constexpr float kProbeLength = 100;  ///< m
    static constexpr float kFloorLift = 0.02f;  ///< over the ground, so that the floor does not flicker in it, m

    LayerMask TerrainLayerMask = MaskOf(Layer::kTerrain);
    bool SetNow = false;  ///< asks for it to sit down on the next frame

    void SetOnGround();
    /// The ground's normal under `point`; zero where there is no ground.
    Vec3 NormalToGround(const Vec3& point) const;
    /// The ground under its own place; the zero point where there is none, as for the two below.
    Vec3 GetGround() const;
    Vec3 PointOnGround(const Vec3& point) const;
    /// Under `point` moved by up to `radius` m at random in x and in z.
    Vec3 PointOnGround(const Vec3& point, float radius) const;

    void OnCreate() override;
    void OnFrame() override;
};

/// A fence that the authoring tools set down on whatever is under it. In the game it does nothing.
class QorFence : public Component {
public:
    static constexpr float kProbeRise = 25;    ///< m
    static constexpr float kProbeLength = 45;  ///< m

    LayerMask layerMask = kAllLayers;

    void OnCreate() override;
};

}  // namespace marvek
