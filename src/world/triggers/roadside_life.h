#pragma once

#include "engine/core/clock.h"
#include "engine/scene/component.h"

/// What moves and sounds beside the road.
namespace marvek {

/// Plays its object's sound when something enters, with a pause between plays.
class SoundTrigger : public Component {
public:
    float lastPlaytime = 0;  ///< scene time

    void OnStart() override { lastPlaytime = Time::SinceSceneLoad(); }
    void OnTriggerEnter(Collider&) override;
};

/// Falls over for good when something enters its trigger.
class Cow : public Component {
public:
    std::string defaultAnimation;
    bool live = true;

    void OnStart() override;
    void OnTriggerEnter(Collider&) override;
};

/// The herd's voice, which is heard only while all of its cows live.
class Cows : public SoundTrigger {
public:
    std::vector<Ref<Cow>> cows;

    void OnTriggerEnter(Collider& other) override;
};

class QorRotator : public Component {
public:
    Vec3 rotation;  ///< about its own axes, degrees a second

    void OnFrame() override { Owner().Rotate(Euler(rotation * Time::Delta())); }
};

/// These two may stand in scenes, and change nothing.
class AdavancedLayersSettings : public Component {};

class QorWheel : public Component {
public:
    Ref<Object> wheelMesh;
    int cc = 0;

    void OnFrame() override { cc = cc == 0 ? 1 : 0; }
};

}  // namespace marvek
