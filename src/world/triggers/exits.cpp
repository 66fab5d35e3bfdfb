/*
 * Ends a scene once per trigger: a flag is raised first, then progress is stored, and the change
 * of scene comes last.
 */
#include "world/triggers/exits.h"

#include "common/driving_roles.h"
#include "engine/scene/describe.h"
#include "engine/scene/engine.h"
#include "engine/store/store.h"
#include "shell/scenes/fader_ui.h"
#include "world/sky/sky.h"

namespace marvek {
namespace {

constexpr float kMetresPerPoint = 5;

void Credit(std::string_view key, float amount) {
    // A stored value that is not finite counts as 0, since adding to it would never give a usable
    // total.
    const float stored = ProtectedStore().GetFloat(key);
    ProtectedStore().SetFloat(key, (std::isfinite(stored) ? stored : 0) + amount);
}

}  // namespace

void QorTeleporter::OnCreate() {
    FactoryMode = ProtectedStore().GetBool("FactoryMode");
}

void QorTeleporter::Trigger() {
    // `FactoryMode` is tested first, so a refused exit does not use up `taken_`.
    if (FactoryMode || std::exchange(taken_, true)) return;
    if (const auto sky = Find<Sky>("Sky")) sky->SaveDayTime();
    ProtectedStore().SetString("PlayerPoint", GotoPoint);
    // The point's own name is the key that marks it as open.
    ProtectedStore().SetBool(GotoPoint, true);
    if (const auto drive = FindRole<DrivingScene>("GameControl"); drive && !drive->TripSoFar().online) {
        // 1000 m earns 200 points.
        Credit("sa1", drive->TripSoFar().distance / kMetresPerPoint);
        Credit("stime", drive->TripSoFar().seconds);
    }
    FadeToScene("map");
}

void SceneOnTrigger::OnTriggerEnter(Collider&) {
    // Without this, each further collider would credit the same trip again.
    if (std::exchange(taken_, true)) return;
    if (const auto drive = FindRole<DrivingScene>("GameControl"); drive && addScore) {
        Credit("sa1", drive->TripSoFar().distance / kMetresPerPoint);
    }
    if (fadeOut) {
        FadeToScene(scene);
    } else {
        LoadScene(scene);
    }
}

COMPONENT(QorTeleporter) {
    FIELDS(GotoPoint, FactoryMode);
    METHODS(Trigger);
}

COMPONENT(SceneOnTrigger) {
    FIELDS(scene, addScore, fadeOut);
}

}  // namespace marvek
