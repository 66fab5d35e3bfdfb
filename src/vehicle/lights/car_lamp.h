#pragma once

#include "engine/render/effects/lens_flare.h"

namespace marvek {

/// Makes the flare beside it glare the more, the nearer the camera is and the more squarely the lamp points at it.
class CarLamp : public Component {
public:
    float intensity = 1;
    Color color = kWhite;
    float flareBrightness = 1.5f;
    float refreshRate = 30;  ///< 1/s

    Ref<LensFlare> flare;
    Ref<Object> camTransform;
    float refreshTimer = 0;
    float angle = 0;          ///< between its beam and the camera, degrees
    float distanceTocam = 0;  ///< m
    float brightnessK = 0;
    float finalFlareBrightness = 0;

    void OnStart() override;
    void OnFrame() override;

private:
    void Refresh();
};

}  // namespace marvek
