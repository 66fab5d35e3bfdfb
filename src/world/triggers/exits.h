#pragma once

#include "engine/scene/component.h"

/// Triggers that end the scene. They do not ask what enters them, so keep traffic off their layer.
namespace marvek {

/// A way out of a road map: opens a point of the travel map, credits the trip and shows that map.
class QorTeleporter : public Component {
public:
    std::string GotoPoint;
    bool FactoryMode = false;  ///< a mission cannot be left this way

    void Trigger();

    void OnCreate() override;
    void OnTriggerEnter(Collider&) override { Trigger(); }

private:
    bool taken_ = false;  ///< a car has several colliders, and each one enters
};

class SceneOnTrigger : public Component {
public:
    std::string scene;
    bool addScore = false;
    bool fadeOut = false;

    void OnTriggerEnter(Collider&) override;

private:
    bool taken_ = false;
};

}  // namespace marvek
