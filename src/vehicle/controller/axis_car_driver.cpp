/*
 * Lets the driver out of the car as a separate figure and takes him back in. `ShowRacer` creates
 * or destroys the figure, then points the name tags at it or at the car, and hides the seated
 * driver where the windows let him be seen. `tr_racer` links the steps: `SpawnFigure` has to set
 * it before it asks `getPos0` for the exit, because the height is fitted to ground and water only
 * while a figure exists.
 */
#include "common/water_roles.h"
#include "engine/assets/template.h"
#include "engine/render/renderer.h"
#include "shell/utilities/game_tables.h"
#include "vehicle/car_description.h"
#include "vehicle/controller/axis_car_controller.h"

namespace marvek {

void AxisCarController::ShowRacer(bool show, int manIndex) {
    LogInfo("ShowRacer");
    // With a figure already out, a second call creates none and `manIndex` has no effect.
    if (show && !tr_racer) SpawnFigure(manIndex);
    if (!show) {
        // The reference is emptied before the tags are updated below, so they go back to following
        // the car.
        Destroy(std::exchange(tr_racer, {}));
        racer = {};
    }
    racerOut = show;
    if (online) TellNetworkOfDriver();

    const Ref<QorCarDescription> description = Get<QorCarDescription>();
    const Ref<Object> seated = Owner().FindChild("racer");
    if (description && description->transparent_windows && seated) SetAllEnabled(seated->GetAll<Renderer>(), !show);
}

void AxisCarController::SpawnFigure(int manIndex) {
    LogInfo("ShowRacer, manIndex = {}", manIndex);
    tr_racer = Instantiate(fmt::format("Props/{}", U5C::mans[U5C::LimitModelIndex(manIndex)]));

    const Vec3 exit = getPos0();
    const Vec3 away = ProjectOnPlane(exit - Owner().Position(), kUp);
    // Height is left out of the direction, so the figure stands upright with its back to the car.
    // An exit straight above or below the car's origin gives no direction, and the marker's
    // rotation is used.
    tr_racer->SetPose(exit, Normalized(away) == Vec3() ? getRot0() : LookRotation(away));

    racer = tr_racer->Get<DriverFigure>();
    if (racer) racer->StepOutOf(Owner(), netshadow);
}

void AxisCarController::TellNetworkOfDriver() {
    const Ref<CarOwner> player = Get<CarOwner>();
    if (!player) return;

    if (netshadow && tr_racer) tr_racer->SetName(fmt::format("man_{}", player->PlayerId()));
    for (const char* prefix : {"avatar3d_", "avatar_"}) {
        const Ref<NameTag> tag = FindRole<NameTag>(fmt::format("{}{}", prefix, player->PlayerId()));
        if (tag) tag->Follow(tr_racer ? *tr_racer : Owner());
    }
}

Vec3 AxisCarController::getPos0() const {
    constexpr Vec3 kBesideTheDoor{-1.25f, 0, 0};
    const Ref<Object> marker = Owner().FindChild("pas0");
    Vec3 exit = marker ? marker->Position() : Owner().PointToWorld(kBesideTheDoor);
    if (tr_racer && physics) {
        const float ground = physics->GetTerrainHeightUnderFeet(exit + kUp);
        // Where no ground is found, the height of the marker or of the door stays.
        if (ground != GroundProbe::kNoGround) exit.y = ground;
        // A driver who gets out of a car that stands in deep water comes out afloat, not on the bottom, from where
        // he would take many seconds to rise into sight.
        constexpr float kAboveAllWater = 8000, kDeepWater = 1, kFeetUnderSwimmer = 1;  // m
        const auto water = FindRole<WaterProbe>("MarvekPhysics");
        const WhatAroundInfo around = water ? water->WhatAround({exit.x, kAboveAllWater, exit.z}) : WhatAroundInfo{};
        // With water at 10 and ground at 7 the depth is 3, so the feet go to 9; with water at 7.8
        // the figure stays on the ground.
        if (around.waterHeight - exit.y > kDeepWater) exit.y = around.waterHeight - kFeetUnderSwimmer;
    }
    return exit;
}

Quat AxisCarController::getRot0() const {
    const Ref<Object> marker = Owner().FindChild("pas0");
    // Without a marker the driver faces the car's left, the side on which `getPos0` puts him.
    return marker ? marker->Rotation() : LookRotation(-Owner().Right());
}

}  // namespace marvek
