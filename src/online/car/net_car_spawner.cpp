/*
 * Turns a room's spawn and despawn requests into cars in the scene, kept in a map by object id.
 * Spawn checks the name, makes the car, links its NetPlayer to the client and records it; Despawn
 * reverses this. Attach must come first, since Spawn refuses requests while it has no client.
 */
#include "online/car/net_car_spawner.h"

#include <algorithm>

#include "common/car_catalogue.h"
#include "engine/assets/template.h"
#include "engine/scene/scene.h"
#include "online/car/net_player.h"
#include "vehicle/controller/axis_car_controller.h"

namespace marvek {

NetCarSpawner::~NetCarSpawner() {
    // The cars stay in the scene; only their link to the client is cut. The map is emptied before
    // the loop starts.
    for (const auto& [object, car] : std::exchange(cars_, {})) {
        if (const auto player = car ? car->Get<NetPlayer>() : nullptr) player->Unlink();
    }
}

bool NetCarSpawner::IsKnownCar(std::string_view name) {
    if (name.empty() || name.find('/') != std::string_view::npos) return false;
    const Asset<CarCatalogue> catalogue = TryLoad<CarCatalogue>(CarCatalogue::kPath);
    if (!catalogue || std::ranges::none_of(catalogue->cars, [&](const ShowroomCar& car) { return car.name == name; }))
        return false;
    const Asset<Template> model = TryLoad<Template>(name);
    return model && model->Root().Get<AxisCarController>() && model->Root().Get<NetPlayer>();
}

std::optional<NetSpawned> NetCarSpawner::Spawn(const NetSpawnRequest& request) {
    if (!objects_ || request.components != 1 || !IsKnownCar(request.templateName)) return std::nullopt;
    const Ref<Object> start = request.owned && ownStart_ ? ownStart_() : nullptr;
    Ref<Object> car;
    {
        // Must live while Instantiate runs: NetPlayer::OnCreate asks RoomSpawn::Active() and
        // removes itself if the answer is no.
        const NetPlayer::RoomSpawn spawning;
        const Object& model = Load<Template>(request.templateName)->Root();
        car = start ? Instantiate(model, start->Position(), start->Rotation()) : Instantiate(model);
    }
    car->SetName(request.templateName);
    const Ref<NetPlayer> player = car->Get<NetPlayer>();
    if (!player) {
        DestroyNow(car);
        return std::nullopt;
    }
    player->Link(*objects_, request.object, request.owned);
    cars_[request.object] = car;
    return NetSpawned{.behaviours = {player.Pointer()}, .body = player.Pointer()};
}

void NetCarSpawner::Despawn(NetObjectId object) {
    const auto found = cars_.find(object);
    if (found == cars_.end()) return;
    const Ref<Object> car = found->second;
    cars_.erase(found);
    if (!car) return;
    // Unlinked before it is destroyed, because a NetPlayer that still has its client calls Forget
    // on it from OnDestroy.
    if (const auto player = car->Get<NetPlayer>()) player->Unlink();
    DestroyNow(car);
}

Ref<Object> NetCarSpawner::Car(NetObjectId object) const {
    const auto found = cars_.find(object);
    return found == cars_.end() ? nullptr : found->second;
}

}  // namespace marvek
