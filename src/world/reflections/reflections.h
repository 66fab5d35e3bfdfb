#pragma once

#include "common/driving_roles.h"
#include "common/services.h"
#include "engine/scene/component.h"

namespace marvek {

class ReflectionProbe;

/// Photographs the surroundings of the player's car now and then, for paint and glass to mirror.
class SkyReflection : public Component {
public:
    Ref<ReflectionProbe> probe;
    std::string textureNameInShader;  ///< the global texture that gets the picture

    float lastProbeRenderTime = 0;  ///< s
    int reflectionRefreshMode = 0;
    float reflection_update_interval = 10;  ///< s
    bool updating = false;
    int RenderId = -1;
    Ref<Object> player_car_transform;
    Vec3 tempPos;  ///< below the place that it looks from

    void OnCreate() override;
    void OnStart() override { OnCreate(); }
    void OnFrame() override;

    /// Starts a picture, unless one is being taken. `car` may be empty.
    void UpdateProbe(Ref<Object> car);
    void UpdateReflectionRefreshMode();

    /// Where a car would stand; empty in a scene without even a camera.
    static Ref<Object> FromStartPosOrCamera();
};

/// Holds the probes. The first one lives through all scenes.
class MarvekEffects : public Component, public ReflectionSource {
public:
    std::vector<Ref<Object>> probes;  ///< each carries a `SkyReflection`
    int reflectionRefreshMode = 0;

    void OnCreate() override;

    void UpdateProbes(Ref<Object> car);
    void UpdateReflectionRefreshMode();
    void RefreshReflectionsAround(Object& car) override { UpdateProbes(car); }
};

/// Makes the mesh beside it mirror what is around the player.
class PlayerAsProbeAnchor : public Component, public ProbeFollower {
public:
    void SetPlayerAsAnchor(Object& car) override;
};

}  // namespace marvek
