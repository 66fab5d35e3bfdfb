#pragma once

#include "world/sky/sky.h"

namespace marvek {

/// Tunes the sky and the camera for one map or garage background. On its root, the object "Background".
class Background : public Component, public Backdrop {
public:
    float far_view_distance = 1000;  ///< m
    float max_fog_density = 1;       ///< exactly 1 allows fog; anything else forbids it
    bool hide_sky = false;           ///< indoors: no sun, no sky, and `AmbientColor` for light
    Color AmbientColor = kWhite;
    bool SetSkyCycleWithServerTimeDiv1200 = false;  ///< an online room's clock drives the day

    Sky::Materials lightMaterials;                   ///< glow at night
    std::vector<float> lightMaterialsMaxBrightness;  ///< one for each

    Ref<Sky> sky;

    float FarViewDistance() const override { return far_view_distance; }

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace marvek
