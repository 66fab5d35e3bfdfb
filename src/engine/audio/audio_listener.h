#pragma once

#include "engine/scene/component.h"

namespace marvek {

/// The player's ears, usually on the camera. Of several, the one enabled last hears; with none, 3D sounds are heard
/// from the origin.
class AudioListener final : public Component {
public:
    /// The volume of the whole game, clamped to 0..1. It lasts through scene loads.
    static float Volume();
    static void SetVolume(float volume);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace marvek
