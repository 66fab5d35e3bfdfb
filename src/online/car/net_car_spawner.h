#pragma once

#include <functional>
#include <map>

#include "engine/net/object_client.h"
#include "engine/scene/object.h"

namespace marvek {

/// The game's side of a room's objects: the cars. A template that is one of the game's cars makes that car with its
/// networked player; any other name is refused, so that no peer's text becomes some other resource.
class NetCarSpawner final : public NetObjectRole {
public:
    /// `ownStart` gives where the own car is made, since the layer shows only the other players' bodies.
    explicit NetCarSpawner(std::function<Ref<Object>()> ownStart = {}) : ownStart_(std::move(ownStart)) {}
    ~NetCarSpawner() override;

    /// The client whose objects these are, which the cars call through.
    void Attach(NetObjectClient& objects) { objects_ = &objects; }

    std::optional<NetSpawned> Spawn(const NetSpawnRequest& request) override;
    void Despawn(NetObjectId object) override;

    /// A car of the game's list, whose template the game has.
    static bool IsKnownCar(std::string_view name);

    Ref<Object> Car(NetObjectId object) const;

private:
    std::function<Ref<Object>()> ownStart_;
    NetObjectClient* objects_ = nullptr;
    std::map<NetObjectId, Ref<Object>> cars_;
};

}  // namespace marvek
