#pragma once

#include "engine/render/flat/draw_list.h"
#include "engine/render/screen_pass.h"
#include "engine/scene/component.h"

namespace marvek {

class Camera;

/// The glare of a lamp in the main camera. It is drawn over the scene, and fades while a collider hides the lamp.
class LensFlare final : public Component {
public:
    float brightness = 1;  ///< scales its size; below 1 it also dims
    Color color = kWhite;
    float size = 0.2f;    ///< across, at brightness 1, as a share of the picture's height
    float fadeSpeed = 8;  ///< 1/s
    LayerMask hiddenBy = kAllLayers & ~MaskOf(Layer::kWater, Layer::kZone, Layer::kNoIteraction);

    /// 0 while it is hidden or out of view, 1 in plain sight.
    float Visibility() const { return visibility_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class LensFlares;

    void Fade(const Camera& camera, bool lookAgain);
    bool InView(const Camera& camera) const;
    bool HiddenFrom(const Vec3& eye) const;

    float visibility_ = 0;
    std::optional<bool> hidden_;  ///< when last looked at; unknown while it is out of view
};

/// Fades all flares and draws them in one call.
class LensFlares final : public Service<LensFlares>, private ScreenPass {
public:
    LensFlares();
    ~LensFlares() override;

    void EndFrame() override;

private:
    friend class LensFlare;

    void Paint(ScreenPainter& painter) override;

    std::vector<LensFlare*> running_;
    DrawList list_;
};

}  // namespace marvek
