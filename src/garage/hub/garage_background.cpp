/*
 * Swaps the scenery around the car in the garage. LoadBackground clears the old scenery, resolves
 * the requested name, builds the new one under the fixed name "Background" and then refreshes what
 * depends on it: paint cubemaps, water cameras, gravity and field of view. When the player is
 * online and a RoomScenery is found, its race is loaded before that reset and its objects after
 * it.
 */
#include "appearance/paint/paint.h"
#include "engine/assets/template.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/store/store.h"
#include "garage/catalogue/cars.h"
#include "garage/hub/garage.h"
#include "shell/messages/message_system.h"
#include "shell/utilities/u5.h"
#include "vehicle/camera/car_camera.h"
#include "world/water/in_water.h"
#include "world/water/marvek_physics.h"

namespace marvek {
namespace {

constexpr float kFieldOfView = 60;
constexpr Vec3 kGravity{0, -9.8f, 0};

/// The showroom stands in for a place that the game's data lacks.
Asset<Template> BackgroundTemplate(std::string_view name) {
    const Asset<Template> place = TryLoad<Template>(fmt::format("Backgrounds/{}/Background", name));
    return place ? place : Load<Template>("Backgrounds/Studio/Background");
}

/// A room's map may have changed these.
void ResetViewAndGravity() {
    Physics::Get().SetGravity(kGravity);
    if (const Ref<Object> camera = FindWithTag("MainCamera")) camera->Get<Camera>()->fieldOfView = kFieldOfView;
}

}  // namespace

void garage::LoadBackgroundForGarage() {
    // Only the lowest bit of the stored number counts: 3 gives the fixed garage, 2 or 0 a random
    // one.
    LoadBackground(ProtectedStore().GetInt("oldgarage") & 1 ? "magadan_garage" : "random");
}

void garage::LoadBackground(std::string_view name) {
    if (const auto messages = Find<MessageSystem>("MessageSystem")) messages->Hide();
    // The old scenery and the sweep below must come before the new one is named, or the sweep
    // would take the new one too.
    DestroyNow(active_background);
    // Roots alone: many a panel has a part of that name.
    for (const Ref<Object>& root : Scene::Get().Roots()) {
        if (root->Name() == "Background") Destroy(root);
    }

    // The picked name is stored, so active_background_name holds an actual background even after a
    // request for "random".
    active_background_name = name == "random" ? Random::Shared().Pick(U5::backgrounds) : name;
    LogInfo("<color=#ffbbaa>Loading backgound:</color>{}", active_background_name);
    active_background = Instantiate(BackgroundTemplate(active_background_name)->Root());
    active_background->SetName("Background");
    for (const auto& paint : FindAll<Paint>(Search::All)) paint->UpdateCubemap();

    const auto room = U5::IsOnline() ? FindRole<RoomScenery>("MarvekNetworkManager") : nullptr;
    if (room) room->LoadRace();
    UpdateWaterCameras();
    // Has to follow LoadRace, or the room's map would keep its own gravity and view.
    ResetViewAndGravity();
    if (room) room->LoadRoomObjects();
}

void garage::UpdateWaterCameras() {
    if (const auto water = Find<QorWaterCamera>("Cam")) water->Init();
    if (const auto physics = Find<MarvekPhysics>("MarvekPhysics")) physics->Init();
}

}  // namespace marvek
