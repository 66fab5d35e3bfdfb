#pragma once

#include "engine/render/material.h"
#include "world/sky/sky.h"

/// What lights lamps and windows at night without real lights. Without a "Sky" it is always day.
namespace marvek {

/// Tells a subclass at the start whether it is night, and again whenever that has changed.
class NightSwitch : public Component {
public:
    Ref<Sky> sky;
    bool isNight = false;  ///< as it was last applied

    void OnStart() override;
    void OnFrame() override { CheckNight(); }
    void CheckNight();

protected:
    virtual void Apply() = 0;
};

/// Makes shared materials glow.
class NightIlluminator : public NightSwitch {
public:
    std::vector<Asset<Material>> materials;

protected:
    void Apply() override;
    virtual float Brightness() const { return 1.3f; }
};

class NightIlluminatorCustom : public NightIlluminator {
public:
    float emission = 1;

protected:
    float Brightness() const override { return emission; }
};

/// Shows objects only at night.
class QorNightMeshes : public NightSwitch {
public:
    std::vector<Ref<Object>> nightMeshes;

protected:
    void Apply() override;
};

/// A switch that stands about in numbers. Each looks at the sky every few seconds, so they come on one by one.
class SlowNightSwitch : public NightSwitch {
public:
    int cc = 0;      ///< frames since the last look
    int cc_max = 0;  ///< and between two

    bool nightPrepared() const { return isNight; }

    void OnStart() override;
    void OnFrame() override;
};

/// Makes its own renderer glow.
class Illumination : public SlowNightSwitch {
public:
    float NightValue = 2;

protected:
    void Apply() override;
};

/// A street lamp, whose `lights` show at night.
class nstolb : public SlowNightSwitch {
public:
    std::vector<Ref<Object>> lights;

protected:
    void Apply() override;
};

/// Makes its own renderer glow day and night.
class ForceIllumination : public Component {
public:
    void OnStart() override;
};

}  // namespace marvek
