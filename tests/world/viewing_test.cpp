/*
 * Checks the camera that scrolls, zooms and turns by mouse, the object that follows the camera,
 * and the viewer that loads a wheel model from the player's folder. Input is posted as events and
 * takes effect in the next frame, so tests post, run a frame and then measure. Expected moves are
 * worked out from the component's own speeds, the input bindings and the frame time, not from
 * fixed numbers. The viewer tests write the model files before they spawn the viewer, since it
 * loads them as it starts.
 */
#include "engine/assets/resources.h"
#include "engine/core/clock.h"
#include "engine/core/files.h"
#include "engine/device/display.h"
#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "support/game_test.h"
#include "world/viewing/camera_orbit.h"
#include "world/viewing/example_scene.h"

namespace marvek {
namespace {

class ViewingTest : public GameTest {
protected:
    static constexpr float kEdge = 3;  // pixels from an edge, within the threshold of 5

    // Runs a frame so that the orbit has started and worked out its limits before a test reads
    // them.
    CameraOrbit& SpawnOrbit(const Vec3& position) {
        Object& camera = Spawn(fmt::format(R"({{"name": "Cam", "tag": "MainCamera", "position": [{}, {}, {}],
                                   "components": {{"Camera": {{}}, "CameraOrbit": {{}}}}}})",
                                           position.x, position.y, position.z));
        game.Frame();
        return *camera.Get<CameraOrbit>();
    }

    // The frame run here may already scroll the camera, so a starting position has to be taken
    // after this call.
    void Point(const Vec2& pixels) {
        Input::Get().Post(MouseEvent{pixels});
        game.Frame();
    }

    static Vec3 MovedBy(const Object& camera, const Vec3& from) { return camera.Position() - from; }
};

TEST_F(ViewingTest, TheOrbitsLimitsWidenByHowFarFromTheMiddleItStarted) {
    const CameraOrbit& orbit = SpawnOrbit({-10, 20, 3});
    // Both limits are 5 plus the distance from the middle with its sign dropped: 5 + 10 here and 5
    // + 3 along z.
    EXPECT_FLOAT_EQ(orbit.scroll_limit_x, 15);
    EXPECT_FLOAT_EQ(orbit.scroll_limit_z, 8);
}

TEST_F(ViewingTest, ThePointerAtAnEdgeMovesItThatWayFirstAcrossThenAlongAndNoFurtherThanItsLimits) {
    CameraOrbit& orbit = SpawnOrbit({0, 20, 0});
    Object& camera = orbit.Owner();
    const Vec2 screen = ScreenSize();
    // Worked out once for all cases, which relies on each frame taking the same time.
    const float step = orbit.speed * Time::Delta();
    const struct {
        Vec2 pointer;
        Vec3 way;
    } cases[] = {
        {{screen.x - kEdge, screen.y / 2}, kRight},
        {{kEdge, screen.y / 2}, -kRight},
        {{screen.x / 2, screen.y - kEdge}, kForward},
        {{screen.x / 2, kEdge}, -kForward},
        {{screen.x - kEdge, screen.y - kEdge}, kRight},  // a corner: across goes first, and alone
        {{kEdge, kEdge}, -kRight},
        {screen / 2.0f, {}},
    };
    for (const auto& [pointer, way] : cases) {
        SCOPED_TRACE(testing::Message() << pointer.x << ", " << pointer.y);
        Point(pointer);
        const Vec3 from = camera.Position();
        game.Frame();
        // For the pointer in the middle the way is zero, so the camera must stand still.
        EXPECT_TRUE(Near(MovedBy(camera, from), way * step, 1e-4f));
    }

    // Past the limit on the right, the corner moves it forward instead.
    camera.SetPosition({orbit.scroll_limit_x + 0.01f, 20, 0});
    Point({screen.x - kEdge, screen.y - kEdge});
    const Vec3 from = camera.Position();
    game.Frame();
    EXPECT_TRUE(Near(MovedBy(camera, from), kForward * step, 1e-4f));
}

TEST_F(ViewingTest, TheWheelBringsItDownAndForwardAndTheRightButtonTurnsItWithTheMouse) {
    CameraOrbit& orbit = SpawnOrbit({0, 20, 0});
    Object& camera = orbit.Owner();
    // In the middle no edge scrolls, so the moves measured below come from the wheel alone.
    Point(ScreenSize() / 2.0f);

    Vec3 from = camera.Position();
    Input::Get().Post(WheelEvent{1});
    game.Frame();
    // One notch lowers the camera and brings it forward by the same amount, the bound axis scale
    // times the zoom speed.
    const float notch = Input::Get().GetBindings().axes.at("Mouse ScrollWheel").scale;
    EXPECT_TRUE(Near(MovedBy(camera, from), Vec3(0, -notch * orbit.zoom_speed, notch * orbit.zoom_speed)));

    // Moving the mouse without the button turns nothing.
    Point(ScreenSize() / 2.0f + Vec2(40, 0));
    EXPECT_EQ(orbit.rotation_y, 0);

    // The press gets a frame of its own while the mouse rests, so the whole 40 pixel move that
    // follows happens with the button held.
    Input::Get().PostKey("Mouse 1", true);
    game.Frame();
    Input::Get().Post(MouseEvent{ScreenSize() / 2.0f + Vec2(80, 0)});
    game.Frame();
    const float turned = Input::Get().Axis("Mouse X") * orbit.speed_x * Time::Delta();
    EXPECT_GT(orbit.rotation_y, 0);
    EXPECT_NEAR(orbit.rotation_y, turned, 1e-3f);
    EXPECT_NEAR(camera.LocalEulerAngles().y, orbit.rotation_y, 1e-3f);
}

TEST_F(ViewingTest, AFollowerStaysWhereTheCameraIs) {
    Object& camera =
        Spawn(R"({"name": "Cam", "tag": "MainCamera", "position": [1, 2, 3], "components": {"Camera": {}}})");
    // No camera is named here; the follower has to find it by itself.
    Object& lamp = Spawn(R"({"name": "Lamp", "components": {"FollowCamera": {}}})");
    game.Frame();
    EXPECT_EQ(lamp.Get<FollowCamera>()->cam_transform, Ref<Object>(camera));
    EXPECT_TRUE(Near(lamp.Position(), {1, 2, 3}));
    camera.SetPosition({4, 5, 6});
    game.Frame();
    EXPECT_TRUE(Near(lamp.Position(), {4, 5, 6}));
}

class ExampleSceneTest : public GameTest {
protected:
    ExampleScene& SpawnViewer(std::string_view file = "wheel_2101") {
        Object& viewer = Spawn(fmt::format(R"({{"components": {{"ExampleScene": {{"FilePath": "{}"}}}}}})", file));
        game.Frame();
        return *viewer.Get<ExampleScene>();
    }

    void WriteWheel() {
        // Two triangles share an edge and both use Tyre. Rim is used by no face, yet it counts
        // among the viewer's two materials.
        WriteFile(game.PlayerFolder() / "wheel_2101.obj",
                  "mtllib wheel_2101.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nusemtl Tyre\nf 1 2 3\nf 1 3 4\n");
        WriteFile(game.PlayerFolder() / "wheel_2101.mtl", "newmtl Tyre\nKd 0.1 0.1 0.1\nnewmtl Rim\nKd 0.8 0.8 0.8\n");
    }

    // Appending an empty path adds the closing separator, which the viewer's own path and log
    // carry as well.
    std::string Folder() const { return (game.PlayerFolder() / "").string(); }
};

TEST_F(ExampleSceneTest, ItLoadsThePlayersWheelAtTheOriginReportsItAndSpinsIt) {
    WriteWheel();
    const ExampleScene& viewer = SpawnViewer();
    ASSERT_TRUE(viewer.model);
    EXPECT_EQ(viewer.model->Name(), "model");
    EXPECT_EQ(Find("model"), viewer.model);
    EXPECT_TRUE(Near(viewer.model->Position(), {}));
    EXPECT_EQ(viewer.model->Get<MeshRenderer>()->SharedMesh()->TriangleCount(), 2);
    EXPECT_EQ(viewer.mtls.size(), 2u);
    EXPECT_EQ(viewer.PathOnMobile, Folder());
    // The whole log is compared, so its wording and the order of its lines are part of what is
    // tested.
    EXPECT_EQ(viewer.debugString, "APK Path:" + Resources::Get().Folder().string() + "\nAPP Data Path:" + Folder() +
                                      "\nStart.. Try load:" + Folder() + "wheel_2101.obj\nobject loaded ok");

    // A radian a second about the upright.
    const Vec3 spoke = viewer.model->Forward();
    game.Frame();
    // The forward direction is level, so the angle it sweeps equals the turn: a frame of 0.02 s
    // would give about 1.15 degrees.
    EXPECT_NEAR(Angle(spoke, viewer.model->Forward()), Time::Delta() * kRadToDeg, 1e-3f);
    EXPECT_NEAR(viewer.model->Up().y, 1, 1e-5f);
}

TEST_F(ExampleSceneTest, WithoutAFileInThePlayersFolderItSaysSoAndShowsNothing) {
    // Materials alone are not enough: without the .obj nothing may be shown.
    WriteFile(game.PlayerFolder() / "wheel_2101.mtl", "newmtl Tyre\n");
    // A plain name with no model, a path that climbs out of the folder and an absolute path must
    // all end in the same message.
    for (const std::string_view file : {"wheel_2101", "../wheel_2101", "/etc/hostname"}) {
        const ExampleScene& viewer = SpawnViewer(file);
        EXPECT_FALSE(viewer.model);
        EXPECT_TRUE(viewer.debugString.ends_with("\nobject not loaded")) << viewer.debugString;
        EXPECT_FALSE(Find("model"));
    }
}

TEST_F(ExampleSceneTest, TheViewerSceneShowsThePlayersWheelUnderItsOrbitingCameraAndLamp) {
    // Has to come before the scene loads, because the viewer in it looks for the file as it
    // starts.
    WriteWheel();
    game.Load("wheel_viewer");
    game.Wait(0.1);
    const Ref<Object> model = Find("model");
    ASSERT_TRUE(model);
    EXPECT_TRUE(Find<CameraOrbit>("Cam"));
    const Ref<FollowCamera> lamp = FindFirst<FollowCamera>();
    ASSERT_TRUE(lamp);
    EXPECT_EQ(lamp->cam_transform, Find("Cam"));
    EXPECT_TRUE(Near(lamp->Owner().Position(), Find("Cam")->Position()));
}

}  // namespace
}  // namespace marvek
