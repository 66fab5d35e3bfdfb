#pragma once

#include <array>

#include "common/shell_roles.h"
#include "shell/graphics/frame_rate.h"

namespace marvek {

class Camera;

/// Applies the stored graphics settings to its scene, and trades detail for frame rate. On the object
/// "MarvekSettings" of every scene.
class MarvekSettings : public FrameRateMeter {
public:
    /// What a setting reads as until it is chosen.
    static constexpr int kUnset = -1;

    /// Above the highest level, so that the first step of a new installation lands on the highest.
    static constexpr int kFirstDetailLevel = 200;

    float grass_default = 200;  ///< how much further each kind of plant shows at full detail, m
    float trees_default = 300;
    float under_plant_default = 130;

    bool showFPS = false;
    bool autodetail = true;
    bool defaultShadows = false;  ///< the player allows shadows
    bool CAN_BE_FOG = true;       ///< the scene's background allows fog
    float mincutdistance = 200;   ///< m
    float fardistance = 800;      ///< m

    int detailLevel = kFirstDetailLevel;  ///< 1..100 after the first step
    float level_01 = 0;
    int skyLevel = 0;
    float lastUpdateDetailTime = 0;  ///< scene time
    bool shadows = true;
    std::array<float, Layer::kCount> distances{};  ///< cull distances by layer, m
    bool inited = false;

    Ref<Camera> mainCam;
    Ref<FogSwitch> sky;
    Ref<TrafficLimit> road1, road2;
    bool control_road1 = false, control_road2 = false;

    void InitIfNeed();
    void UpdateSettings();

    /// Applies all settings anew, those that a scene reads only as it begins included.
    void Reload();

    /// The level that one drive has settled on carries into the next.
    void LoadDetailLevel();
    void SaveDetailLevel() const;

    /// At most one step a second: a deep cut at a low frame rate, a slow climb at a high one.
    void UpdateDetail();
    void SetDetailLevel(int level);
    void UpdateShadows(bool isOn);
    void OptimizeDistances();
    void UpdateSkyDetails() { skyLevel = detailLevel; }

    void LoadSetttings() {}
    static bool inttobool(int v) { return v > 0; }

    /// Physics steps a second.
    static int fixedTimeStepFromOption(int optionValue);

    void OnCreate() override { InitIfNeed(); }
    void OnFrame() override;
    void OnOverlay() override;

private:
    void FindRoads();
    void SetUpCamera();
};

}  // namespace marvek
