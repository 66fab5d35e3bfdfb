#pragma once

#include "bake/roads/road_layout.h"
#include "driving/scene/game_control.h"
#include "engine/physics/raycast.h"
#include "engine/store/store.h"
#include "shell/utilities/game_tables.h"
#include "support/game_test.h"

namespace marvek {

/// A table of content/tables, as the baker reads it.
Json Table(const std::string& name);

/// The course of a road map, as it was baked.
RoadLayout LayoutOf(const std::string& scene);

/// The points of the travel map that lie on a scene.
std::vector<std::string> PointsOf(std::string_view scene);

/// The baked road maps, which a test loads at one of their points.
class RoadMapsTest : public GameTest {
protected:
    RoadMapsTest() {
        SetLogLevel(LogLevel::Warning);
        PlainStore().SetInt("FirstControlSetup", 1);
        ProtectedStore().SetBool("isChamp", false);
    }
    ~RoadMapsTest() override { SetLogLevel(LogLevel::Info); }

    void StartAt(const std::string& point) {
        ProtectedStore().SetString("PlayerPoint", point);
        game.Load(U5C::WayFromPoint(point));
        game.Wait(1);
        car = Find<GameControl>("GameControl")->car;
    }

    static bool IsOnRoad(const Vec3& place, float tolerance) {
        return Raycast({place + kUp * tolerance, -kUp}, 2 * tolerance, MaskOf(Layer::kRoad)).has_value();
    }

    Ref<Object> car;
};

}  // namespace marvek
