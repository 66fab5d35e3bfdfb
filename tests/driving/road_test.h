#pragma once

#include "driving/scene/game_control.h"
#include "driving/traffic/qor_road.h"
#include "engine/store/store.h"
#include "support/game_test.h"

namespace marvek {

/// A driving scene on a plain: a straight road of 21 nodes 100 m apart along z, with lanes at x = 6, 2, -2 and -6.
/// "P7" lies in the inner forward lane at z = 1000, and "StartPos" beside the road.
class RoadTest : public GameTest {
protected:
    static constexpr int kNodes = 21;

    RoadTest() {
        SetLogLevel(LogLevel::Warning);
        ProtectedStore().SetBool("isChamp", false);
        ProtectedStore().SetString("PlayerPoint", "P7");
        AddFile("TestNode.template.json", R"({"components": {"QorNav": {"lanesCount": 4}}, "children": [
            {"name": "LaneForward1", "position": [6, 0, 0]}, {"name": "LaneForward2", "position": [2, 0, 0]},
            {"name": "LaneBack1", "position": [-2, 0, 0]}, {"name": "LaneBack2", "position": [-6, 0, 0]}]})");
        AddFile("TestTraffic.template.json", R"({"layer": "Traffic",
            "components": {"BoxCollider": {"center": [0, 0.8, 0], "size": [1.7, 1.4, 4]},
                           "QorTrafficCar": {"lights": ["Lamp"], "left_lights": ["Indicator"]}},
            "children": [{"name": "Lamp", "components": {"QorSpriteOpt": {}}}, {"name": "Indicator", "active": false}]})");
        Json scene = Json::Parse(R"({"objects": [
            {"name": "Road1", "components": {"QorRoad": {"ManualRoad": true, "vehicle_sample": ["TestTraffic"]}}},
            {"template": "Driving/Scene", "unpack": true}, {"template": "World/Sky"}, {"name": "AllVehicles"},
            {"layer": "Terrain", "position": [0, -1, 1000], "components": {"BoxCollider": {"size": [400, 2, 2400]}}},
            {"name": "StartPos", "position": [-50, 0, 1000]}, {"name": "P7", "position": [2, 0, 1000]}]})",
                                 "road");
        // Three spare nodes beyond the far end, one for each lane past the first, which the road leaves out.
        for (int i = 0; i < kNodes + 3; ++i) {
            const int node = i < kNodes ? i * 8 % kNodes : i;  // out of order, for the road to chain
            scene["objects"].Items()[0]["children"].Push(Json::Object({{"name", fmt::format("Nav{}", node)},
                                                                       {"template", "TestNode"},
                                                                       {"position", Vec3(0, 0, node * 100)}}));
        }
        AddFile("Scenes/road.scene.json", scene.Dump());
    }
    ~RoadTest() override { SetLogLevel(LogLevel::Info); }

    void Load() {
        game.Load("road");
        control = Find<GameControl>("GameControl");
        road = Find<QorRoad>("Road1");
    }

    Ref<GameControl> control;
    Ref<QorRoad> road;
};

}  // namespace marvek
