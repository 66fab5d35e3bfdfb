/*
 * Checks the navigator's display in a running game: the car is made kinematic and set down at
 * chosen poses, frames are run, and then the map texture, compass, service icon and texts are read
 * back. The fixture fills both stores in its constructor, so the settings are there before a test
 * body loads a scene. The second test spawns the navigator alone and expects it to deactivate
 * itself.
 */
#include "driving/navigator/qor_navigator.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/text/text_mesh.h"
#include "engine/store/store.h"
#include "support/game_test.h"
#include "world/sky/sky.h"

namespace marvek {
namespace {

class NavigatorTest : public GameTest {
protected:
    NavigatorTest() {
        ProtectedStore().SetString("CarName", "Vesta");
        PlainStore().SetInt("FirstControlSetup", 1);
        PlainStore().SetString("Lang", "RU");
    }

    static std::string TextOf(std::string_view name) { return Find<TextMesh>(name)->Text(); }
};

TEST_F(NavigatorTest, ShowsTheRoadTheHeadingAndTheServiceAroundTheCar) {
    game.Run("start\nload polygon\nwait 1");
    QorNavigator& navigator = *Find<QorNavigator>("Navigator");
    Object& car = navigator.Owner().Root();
    // Samples the map texture midway between the mesh's first two texture coordinates. The loop
    // below takes a blue value under 0.3 there as road.
    const auto mapUnderArrow = [] {
        const MeshRenderer& screen = *Find<MeshRenderer>("navi_screen");
        const std::vector<Vec2>& uvs = screen.SharedMesh()->uvs;
        return screen.SharedMaterial()->MainTexture()->Pixels().Sample((uvs[0] + uvs[1]) / 2.0f);
    };
    car.Get<Rigidbody>()->SetKinematic(true);
    for (const auto& [place, onRoad] :
         {std::pair(Vec3(0, 0, 900), true), {{-60, 0, 900}, false}, {{0, 0, 1590}, true}, {{0, 0, 1630}, false}}) {
        car.SetPose(place, Euler(0, 90, 0));
        game.Wait(0.1);
        EXPECT_EQ(mapUnderArrow().b < 0.3f, onRoad) << place.x;
    }
    EXPECT_TRUE(Near(Find("navi_here/compass")->Forward(), navigator.Owner().Right(), 0.01f));

    navigator.AServicePos = car.Position() + Vec3(100, 0, -100);
    game.Frame();
    const Vec3 icon = Find("service_icon")->LocalPosition();
    EXPECT_GT(icon.x, 0.02f);
    EXPECT_NEAR(icon.y, -icon.x, 0.001f) << "the map is not stretched";
    navigator.AServicePos.z -= 300;
    game.Frame();
    EXPECT_FALSE(Find("service_icon"));

    EXPECT_EQ(TextOf("txt_caption"), "Автополигон");
    Find<Sky>("Sky")->hide_update = true;
    // 7.995 hours is 7:59.7, so minutes are rounded rather than cut and the carry must reach the
    // hour; 23.999 is 23:59.94 and has to wrap to 00:00, not 24:00.
    for (const auto& [hour, text] : {std::pair(7.25f, "07:15"), {7.995f, "08:00"}, {23.999f, "00:00"}}) {
        Find<Sky>("Sky")->DayTime = hour;
        game.Wait(1.1);
        EXPECT_EQ(TextOf("txt_time"), text);
    }
}

TEST_F(NavigatorTest, SwitchesOffWhereThereIsNoMap) {
    const Object& navigator = Spawn(R"({"template": "Navigator/Navigator"})");
    game.Frame();
    EXPECT_FALSE(navigator.ActiveSelf());
}

}  // namespace
}  // namespace marvek
