#pragma once

#include "engine/assets/bitmap.h"
#include "engine/device/display.h"
#include "engine/render/environment.h"
#include "engine/render/quality.h"
#include "engine/render/screen_pass.h"
#include "engine/render/view.h"

namespace marvek {

class Camera;
class FramePainter;
class Light;
class ReflectionProbe;
class Renderer;

/// Of the frame that was drawn last, with its shadow maps, mirrors and screen passes.
struct DrawStats {
    int drawCalls = 0;
    int triangles = 0;
    float milliseconds = 0;
};

/// Draws the scene. Nothing touches the graphics card until the first frame is drawn.
class Graphics final : public Service<Graphics> {
public:
    Graphics();
    ~Graphics() override;

    Environment environment;

    /// Values for every shader that has a property of that name, unless its material sets it. They outlive scenes.
    PropertySet globals;

    int QualityLevel() const { return qualityLevel_; }
    const Quality& GetQuality() const { return kQualityLevels[qualityLevel_]; }

    /// Clamped to 0..6.
    void SetQualityLevel(int level);

    /// `pass` is called for each drawn frame until it is removed.
    void AddScreenPass(ScreenPass& pass, int order);
    void RemoveScreenPass(ScreenPass& pass);

    /// Draws the game as it stands and returns the whole screen. Routines call it at the end of a frame.
    Bitmap ReadScreen();

    /// What has been drawn into `texture` so far.
    Bitmap ReadTexture(const Asset<RenderTexture>& texture);

    const DrawStats& Stats() const { return stats_; }

    /// The running components. Cameras, lights and probes stand in the order in which they were enabled.
    const std::vector<Camera*>& Cameras() const { return cameras_; }
    const std::vector<Light*>& Lights() const { return lights_; }
    const std::vector<ReflectionProbe*>& Probes() const { return probes_; }
    const std::vector<Renderer*>& Renderers() const { return renderers_; }

    /// The brightest directional light; null when there is none.
    const Light* Sun() const;

    /// What the cameras saw at the end of the last frame.
    const std::vector<View>& CameraViews() const { return cameraViews_; }

    void EndFrame() override;
    void Draw() override;
    void SceneChanging() override;
    void Shutdown() override;

private:
    friend class Camera;
    friend class Light;
    friend class ReflectionProbe;
    friend class Renderer;

    FramePainter& Painter();
    void Paint(bool toWindow);
    void ReportVisibility();

    int qualityLevel_ = kDefaultQualityLevel;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<ReflectionProbe*> probes_;
    std::vector<Renderer*> renderers_;
    std::vector<std::pair<int, ScreenPass*>> screenPasses_;
    std::vector<View> cameraViews_;
    std::vector<std::uint64_t> inView_;  ///< sorted serials of the components that were last told "visible"
    std::unique_ptr<FramePainter> painter_;
    DrawStats stats_;
};

}  // namespace marvek
