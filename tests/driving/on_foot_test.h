#pragma once

#include "engine/store/store.h"
#include "support/game_test.h"
#include "vehicle/driver/racer_controller.h"

namespace marvek {

/// The driver has just stepped out of the car at the origin, and faces -x. From x = -20 a beach slopes into a pond
/// whose surface is at y = -0.7; at x = -45 the pond ends at a quay as high as the land.
class OnFootTest : public GameTest {
protected:
    explicit OnFootTest(PlaytestOptions options = {}) : GameTest(std::move(options)) {
        SetLogLevel(LogLevel::Warning);
        ProtectedStore().SetBool("isChamp", false);
        AddFile("Scenes/pond.scene.json", R"({"objects": [
            {"template": "Driving/Scene", "unpack": true}, {"template": "World/Sky"}, {"name": "StartPos"},
            {"name": "Land", "layer": "Terrain", "position": [80, -2, 0], "scale": [200, 4, 200], "components": {"BoxCollider": {}}},
            {"name": "Beach", "layer": "Terrain", "position": [-34.5985, -3.5895, 0], "rotation": [0, 0, 10], "scale": [30, 2, 200],
             "components": {"BoxCollider": {}}},
            {"name": "Quay", "layer": "Terrain", "position": [-65, -4, 0], "scale": [40, 8, 200], "components": {"BoxCollider": {}}},
            {"name": "Pond", "layer": "Water", "position": [-35, -4.7, 0], "scale": [40, 8, 200],
             "components": {"BoxCollider": {"isTrigger": true}}}]})");
        game.Load("pond");
        game.Run("wait 2\nkey F down\nkey F up\nwait 0.5");
        racer = FindFirst<RacerController>();
        figure = racer->Owner();
    }
    ~OnFootTest() override { SetLogLevel(LogLevel::Info); }

    bool Becomes(std::string_view state, double seconds) {
        return game.WaitUntil([&] { return racer->IsAnimState(state); }, seconds);
    }

    Ref<RacerController> racer;
    Ref<Object> figure;
};

}  // namespace marvek
