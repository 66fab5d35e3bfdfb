#pragma once

#include "world/sky/sky.h"

/// Each gives materials a faint glow that follows the scene's light, so that their shaded side never goes black.
namespace marvek {

class FollowingEmission : public Component {
public:
    std::vector<Asset<Material>> mats;
    Color c;  ///< as it was last written to their "_Emission"

protected:
    void Write(const Color& color);
};

/// Follows the sun, the ambient light and the fog.
class AmbientEmission : public FollowingEmission {
public:
    Ref<Light> l;
    Ref<Sky> sky;
    bool SetNight = true;

    void TurnLight(bool night) { SetNight = night; }

    void OnStart() override;
    void OnFrame() override;
};

/// Follows the ambient light, with or without a sky.
class AmbientEmissionCustom : public FollowingEmission {
public:
    Ref<Sky> sky;
    bool use_sky = false;

    void OnStart() override;
    void OnFrame() override;
};

/// Follows the ambient light and the object "Light", indoors.
class AmbientEmissionSimple : public FollowingEmission {
public:
    Ref<Light> l;

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace marvek
