/*
 * Checks scenery that moves, fades, swaps or merges: shaking cameras, billboards, flip books,
 * scrolling textures, levels of detail, a plane, timed motion, combined meshes and a fence that
 * can be knocked over. Objects are spawned from JSON, frames are played, and the result is
 * compared with a value worked out from the length of the frame or from plain geometry. Several
 * effects write to shared materials, which the tests load by name to read what was written. The
 * quality level and the clock are shared as well, so a test that changes them affects whatever
 * runs after it in the same process unless it is put back.
 */
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/effects/lens_flare.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "shell/graphics/marvek_settings.h"
#include "support/game_test.h"
#include "world/scenery/animated_sprite.h"
#include "world/scenery/camera_shake.h"
#include "world/scenery/combine_meshes.h"
#include "world/scenery/distance_detail.h"
#include "world/scenery/facing.h"
#include "world/scenery/fence.h"
#include "world/scenery/flight.h"
#include "world/scenery/moving_textures.h"

namespace marvek {
namespace {

class SceneryTest : public GameTest {
protected:
    Object& SpawnCamera(const Vec3& position = {}) {
        return Spawn(fmt::format(R"({{"name": "Cam", "tag": "MainCamera", "position": [{}, {}, {}],
                                     "components": {{"Camera": {{}}}}}})",
                                 position.x, position.y, position.z));
    }

    // Scrolling shows up only in the material's offset, so the tests read it from there and not
    // from the picture.
    static Vec2 Offset(const Asset<Material>& material, std::string_view texture = "_MainTex") {
        return material->GetTextureOffset(texture);
    }

    /// The time that the frame just played took.
    static float FrameTime() { return Time::Delta(); }
};

TEST_F(SceneryTest, ABonusTurnsFiveRadiansASecondAboutTheUpright) {
    Object& bonus = Spawn(R"({"position": [3, 1, 4], "components": {"BonusRotator": {}}})");
    game.Frame();
    const float before = bonus.EulerAngles().y;
    game.Frame();
    // Both sides are wrapped, so a step across 360 degrees still compares rightly. At 60 frames a
    // second a step is 5 / 60 radian, about 4.8 degrees.
    EXPECT_NEAR(SignedAngle(bonus.EulerAngles().y - before), SignedAngle(5 * FrameTime() * kRadToDeg), 1e-3f);
    EXPECT_TRUE(Near(bonus.Position(), {3, 1, 4}));
    EXPECT_NEAR(bonus.Up().y, 1, 1e-5f);
}

TEST_F(SceneryTest, TheShakeSwaysAboutWhereItStoodByTwoNoises) {
    Object& camera = Spawn(R"({"position": [1, 2, 3], "components": {"CameraShake": {}}})");
    game.Frame();
    const CameraShake& shake = *camera.Get<CameraShake>();
    EXPECT_TRUE(Near(shake.initPos, {1, 2, 3}));
    ASSERT_EQ(shake.Noises().size(), 4u);
    // This has to be a copy: the next frame moves the walks on, and the test needs the seeds from
    // before it.
    const std::vector<NoiseWalk> before = shake.Noises();
    game.Frame();
    std::vector<float> values;
    for (std::size_t i = 0; i < 4; ++i) {
        const NoiseWalk& noise = shake.Noises()[i];
        EXPECT_EQ(noise.speed, i < 2 ? 0.5f : 2.0f);
        const Vec2 moved = noise.seed - before[i].seed;
        EXPECT_NEAR(moved.x, noise.speed * FrameTime(), 1e-6f);
        EXPECT_NEAR(moved.x, moved.y, 1e-6f);
        // Noise runs from 0 to 1, and this stretches it to -1 to 1, so a value of 0.5 means no
        // shift.
        values.push_back(2 * Noise(noise.seed.x, noise.seed.y) - 1);
    }
    // The first two walks are slow and wide, the other two fast and narrow, and each pair gives x
    // and then y. The camera can stray by at most 3 + 0.5 = 3.5 on either axis and does not move
    // along z.
    const Vec3 expected{1 + values[0] * 3 + values[2] * 0.5f, 2 + values[1] * 3 + values[3] * 0.5f, 3};
    EXPECT_TRUE(Near(camera.Position(), expected, 1e-5f));
}

TEST_F(SceneryTest, ANoiseWalkStaysWithinOneEitherWay) {
    NoiseWalk noise(3);
    // No frames are played here. The walk takes its step from the shared clock, so setting the
    // frame time by hand is enough, and 2000 steps stand for 100 seconds.
    Clock::Shared().frameDelta = 0.05f;
    // The limits start the wrong way round so that the first value replaces them both.
    float low = 1, high = -1;
    for (int step = 0; step < 2000; ++step) {
        const float value = noise.Step();
        low = std::min(low, value);
        high = std::max(high, value);
    }
    EXPECT_GE(low, -1);
    EXPECT_LE(high, 1);
    EXPECT_GT(high - low, 0.5f) << "it wanders";
}

TEST_F(SceneryTest, BillboardsFaceTheCamera) {
    // Spawned before there is any camera, so it has to go on looking for one after its start.
    Object& early = Spawn(R"({"position": [0, 0, 8], "components": {"QorSpriteVA": {}}})");
    Object& camera = SpawnCamera({0, 5, -10});
    camera.LookAt({0, 0, 0});
    Object& always = Spawn(R"({"components": {"LookAtCamera": {}}})");
    Object& once = Spawn(R"({"position": [4, 0, 0], "components": {"LookAtCamera": {"lookOnce": true}}})");
    Object& sprite = Spawn(R"({"position": [-4, 0, 0], "components": {"QorSpriteVA": {}}})");
    Object& sheet = Spawn(R"({"position": [0, 0, 4], "components": {"QorAnimatedSprite": {}}})");
    game.Frame();
    // The camera is captured by reference, so the same call gives a new direction once the camera
    // has moved. firstLook is a stored value and keeps the old one.
    const auto towards = [&](const Object& object) { return Normalized(camera.Position() - object.Position()); };
    const Vec3 firstLook = towards(once);
    EXPECT_TRUE(Near(always.Forward(), towards(always)));
    EXPECT_TRUE(Near(once.Forward(), firstLook));
    EXPECT_TRUE(Near(sprite.Forward(), towards(sprite)));
    EXPECT_TRUE(Near(early.Forward(), towards(early))) << "it finds a camera that came after it";
    // The sheet copies the camera's orientation instead of aiming at its position, so it differs
    // from the other billboards wherever it is off the centre of the view.
    EXPECT_TRUE(Near(sheet.Forward(), -camera.Forward())) << "parallel to the screen";
    EXPECT_TRUE(Near(sheet.Up(), camera.Up()));

    camera.SetPosition({20, 5, 0});
    game.Frame();
    EXPECT_TRUE(Near(always.Forward(), towards(always)));
    EXPECT_TRUE(Near(once.Forward(), firstLook)) << "it looked once";
    EXPECT_TRUE(Near(sprite.Forward(), towards(sprite)));
}

TEST_F(SceneryTest, AFlipBookPlaysItsSheetOnceFromTheTopLeftAndIsGone) {
    SpawnCamera({0, 0, -5});
    Spawn(R"({"name": "Smoke", "components": {"MeshRenderer": {"mesh": "Meshes/Quad", "material": "Scenery/Glow"},
              "QorAnimatedSprite": {"Xframes": 4, "Yframes": 2, "FPS": 10, "destroy_": true}}})");
    const Asset<Material> material = Find<Renderer>("Smoke")->OwnMaterial();
    // The sprite plays on its own copy of the material. Writing to the loaded one would move the
    // picture on everything else that uses it.
    EXPECT_NE(material, Load<Material>("Scenery/Glow"));
    // One cell of a sheet of 4 by 2 is 1/4 wide and 1/2 high.
    EXPECT_TRUE(Near(Vec3(material->GetTextureScale("_MainTex"), 0), {0.25f, 0.5f, 0}));
    game.Wait(5);
    EXPECT_EQ(Offset(material), Vec2(0, 0)) << "it waits for its start";

    Find<QorAnimatedSprite>("Smoke")->StartAnimation();
    EXPECT_TRUE(Find<QorAnimatedSprite>("Smoke")->Started());
    const float start = Time::SinceSceneLoad();
    std::vector<Vec2> offsets;
    std::vector<float> times;
    // The time limit ends the loop if the sprite never goes away; the check after the loop then
    // reports it.
    while (Find("Smoke") && Time::SinceSceneLoad() - start < 2) {
        game.Frame();
        // The frame just played may have destroyed the sprite, and its last offset must not be
        // recorded again as a step.
        if (!Find("Smoke")) break;
        if (offsets.empty() || Offset(material) != offsets.back()) {
            offsets.push_back(Offset(material));
            times.push_back(Time::SinceSceneLoad() - start);
        }
    }
    const float gone = Time::SinceSceneLoad() - start;
    // Texture height counts from the bottom, so the top row has the offset 0.5. The first step
    // already moves on from the top left cell to the second, which leaves seven offsets for eight
    // cells, the bottom row following the top one.
    EXPECT_EQ(offsets, std::vector<Vec2>(
                           {{0.25f, 0.5f}, {0.5f, 0.5f}, {0.75f, 0.5f}, {0, 0}, {0.25f, 0}, {0.5f, 0}, {0.75f, 0}}));
    ASSERT_FALSE(times.empty());
    EXPECT_NEAR(times.front(), Playtest::kFrameSeconds, 1e-4f) << "the first step at once";
    for (std::size_t step = 1; step < times.size(); ++step) EXPECT_GT(times[step] - times[step - 1], 0.099f);
    EXPECT_FALSE(Find("Smoke"));
    // The seven steps fall at about 0, 0.1 and so on to 0.6 s, and the sprite goes one interval
    // later, at about 0.7 s.
    EXPECT_GT(gone, 0.6f);
    EXPECT_LT(gone, 0.75f);
}

TEST_F(SceneryTest, AFlipBookWithoutFramesShowsNoFault) {
    // No columns would make a cell 1 / 0 wide, and an FPS of 0 would make a step 1 / 0 seconds
    // long. In both cases the start is refused, so the sprite is not destroyed either, although
    // destroy_ is set.
    for (const std::string_view sheet : {R"("Xframes": 0, "Yframes": 2)", R"("Xframes": 4, "Yframes": 2, "FPS": 0)"}) {
        Object& sprite = Spawn(fmt::format(R"({{"components": {{"MeshRenderer": {{"mesh": "Meshes/Quad",
            "material": "Scenery/Glow"}}, "QorAnimatedSprite": {{{}, "destroy_": true}}}}}})",
                                           sheet));
        const Ref<Object> alive = sprite;
        sprite.Get<QorAnimatedSprite>()->StartAnimation();
        EXPECT_NO_THROW(game.Wait(1)) << sheet;
        EXPECT_FALSE(sprite.Get<QorAnimatedSprite>()->Started()) << sheet;
        EXPECT_TRUE(alive) << sheet;
    }
}

TEST_F(SceneryTest, TexturesScrollAtTheirRates) {
    const auto steel = Load<Material>("Scenery/Steel"), brick = Load<Material>("Scenery/Brick");
    const auto glow = Load<Material>("Scenery/Glow"), painted = Load<Material>("Scenery/Painted");
    Spawn(R"({"components": {"QorMoveTexture": {"moveTextureMaterials": ["Scenery/Steel", "Scenery/Brick"]},
              "QorAnimateMaterial": {"materialsGroup1": ["Scenery/Glow"], "Group1_AnimationDirection": [1, -2],
                                     "materialsGroup3": ["Scenery/Window"], "Group3_AnimationDirection": [0, 3]},
              "QorMoveTexture2D": {"materials": ["Scenery/Painted"], "texture": "_BumpMap", "speed": [2, 1]}}})");
    game.Frame();
    const float step = FrameTime();
    // One offset serves the whole list and moves by a third of the frame time before each material
    // is written, so the second material is always one share ahead of the first. Changing the
    // order of the list changes which one leads.
    EXPECT_NEAR(Offset(steel).x, -step / 3, 1e-6f);
    EXPECT_NEAR(Offset(brick).x, -2 * step / 3, 1e-6f) << "the shared offset moves on once for each material";
    EXPECT_TRUE(Near(Vec3(Offset(glow), 0), {step, -2 * step, 0}));
    EXPECT_TRUE(Near(Vec3(Offset(Load<Material>("Scenery/Window")), 0), {0, 3 * step, 0}));
    EXPECT_TRUE(Near(Vec3(Offset(painted, "_BumpMap"), 0), {2 * step, step, 0}));

    // The scrolling offsets start again before they run out: QorMoveTexture at −5, QorMoveTexture2D at 5 across.
    float lowest = 0, widest = 0;
    // Eight seconds at 60 frames a second are enough for both to start again: two materials at 1/3
    // each reach 5 after 7.5 s, and a speed of 2 reaches it after 2.5 s.
    for (int frame = 0; frame < 60 * 8; ++frame) {
        game.Frame();
        lowest = std::min(lowest, Offset(brick).x);
        widest = std::max(widest, Offset(painted, "_BumpMap").x);
    }
    EXPECT_GT(lowest, -5);
    EXPECT_LT(lowest, -4.9f);
    EXPECT_LT(widest, 5);
    EXPECT_GT(widest, 4.9f);
}

TEST_F(SceneryTest, AMovingTextureScrollsBothMapsOfItsSharedMaterialAndRenderQSetsTheQueue) {
    Spawn(R"({"components": {"MeshRenderer": {"mesh": "Meshes/Quad", "material": "Scenery/Ribbed"},
              "MovingTexture": {"speed": 10}, "RenderQ": {"mat": "Scenery/Sign", "Queue": 3100}}})");
    const auto ribbed = Load<Material>("Scenery/Ribbed");
    EXPECT_EQ(Load<Material>("Scenery/Sign")->Queue(), 3100);
    game.Frame();
    game.Frame();
    // Each frame moves the offset by -speed x time / 50, and two frames have been played. At 1/60
    // s that comes to about -0.0067.
    const float expected = -10 * FrameTime() / 50 * 2;
    EXPECT_NEAR(Offset(ribbed).x, expected, 1e-6f);
    EXPECT_NEAR(Offset(ribbed, "_BumpMap").x, expected, 1e-6f);
}

TEST_F(SceneryTest, AGlassFadesNearTheCameraByTheGroundDistance) {
    // A plain object with this name is enough for the glass to measure from; it needs no Camera
    // component.
    Object& cam = Spawn(R"({"name": "Cam"})");
    Object& glass = Spawn(R"({"components": {"MeshRenderer": {"mesh": "Meshes/Quad", "material": "Scenery/Window"},
                              "QorTransparentRadius": {"TransparentMaterial": "Scenery/Window"}}})");
    const auto window = Load<Material>("Scenery/Window");
    struct Case {
        Vec3 camera;
        float alpha;
        bool shown;
    };
    // Manhattan distances on the ground: (9, 6) is 15 across, where a straight line is 10.8.
    for (const Case& each : {Case{{15, 0, 0}, 0.5f, true}, Case{{9, 40, 6}, 0.5f, true}, Case{{5, 0, 0}, 0, true},
                             Case{{0, 0, 50}, 1, true}, Case{{60, 0, 40}, 1, false}, Case{{12, 0, 0}, 0.2f, true}}) {
        cam.SetPosition(each.camera);
        // An alpha of -1 is one that the fade never produces, so a value left over from the case
        // before cannot pass for a fresh result.
        window->SetColor("_TintColor", {1, 1, 1, -1});
        game.Frame();
        EXPECT_EQ(glass.Get<Renderer>()->Enabled(), each.shown) << each.camera.x;
        if (each.shown) {
            EXPECT_NEAR(window->GetColor("_TintColor").a, each.alpha, 1e-5f) << each.camera.x;
        }
    }
    auto& fade = *glass.Get<QorTransparentRadius>();
    // With both radii equal the fade has no width, and dividing by it would give no usable number.
    // It becomes a step instead: opaque from the radius outwards, clear within it.
    fade.minRad = fade.maxRad = 10;
    EXPECT_EQ(fade.Alpha(10), 1);
    EXPECT_EQ(fade.Alpha(9.9f), 0);
}

TEST_F(SceneryTest, TwoLevelsOfDetailSwapBySquaredDistance) {
    Object& camera = SpawnCamera();
    Spawn(R"({"name": "House", "components": {"QorLOD2": {"l2_sq_distance": 2500, "meshes_LOD1": ["Near"],
              "meshes_LOD2": ["Far"]}}, "children": [
              {"name": "Near", "components": {"MeshRenderer": {"mesh": "Meshes/Cube", "material": "Scenery/Brick"}}},
              {"name": "Far", "components": {"MeshRenderer": {"mesh": "Meshes/Cube", "material": "Scenery/Brick"}}}]})");
    // The limit is 2500, the square of 50 m: 49.9 squared is about 2490 and 50.1 squared about
    // 2510. The last case comes back near to show that the swap works both ways.
    for (const auto& [z, far] : {std::pair{49.9f, false}, {50.1f, true}, {10.0f, false}}) {
        camera.SetPosition({0, 0, z});
        game.Frame();
        EXPECT_EQ(Find<Renderer>("House/Far")->Enabled(), far) << z;
        EXPECT_EQ(Find<Renderer>("House/Near")->Enabled(), !far) << z;
    }
}

TEST_F(SceneryTest, LodCamHoldsTheCullDistancesAndEffectsFollowTheQuality) {
    SpawnCamera();
    Spawn(R"({"name": "Rig", "components": {"EffectController": {"glow": "Flare:LensFlare"}},
              "children": [{"name": "Flare", "components": {"LensFlare": {}}}]})");
    // The effect is on from level 3 upwards. The levels jump up and down, so each case has to undo
    // what the one before it set.
    for (const auto& [level, on] : {std::pair{2, false}, {3, true}, {0, false}, {6, true}}) {
        Graphics::Get().SetQualityLevel(level);
        game.Frame();
        EXPECT_EQ(Find<LensFlare>("Rig/Flare")->Enabled(), on) << level;
    }
    // The level belongs to the shared Graphics, so it goes back to the default before the rest of
    // the test runs.
    Graphics::Get().SetQualityLevel(kDefaultQualityLevel);

    std::array<float, Layer::kCount> distances{};
    distances[Layer::kTrees] = 300;
    distances[Layer::kTraffic] = 150;
    Object& holder = Spawn(R"({"components": {"LODcam": {}}})");
    holder.Get<LODcam>()->lodDistances = distances;
    // Another value is written straight to the camera, and a single frame has to bring the held
    // one back. Layers without a distance of their own are held at 0.
    Camera::Main()->layerCullDistances[Layer::kTrees] = 50;
    game.Frame();
    EXPECT_EQ(Camera::Main()->layerCullDistances, distances);
}

TEST_F(SceneryTest, ThePlaneFliesOnceFromOneEndToTheOther) {
    AddFile("Props/Jet.template.json", R"({"name": "Jet", "components": {"QorPlane": {}}})");
    Spawn(R"({"name": "Route", "children": [{"name": "From", "position": [0, 100, 0]},
              {"name": "To", "position": [600, 120, 0]},
              {"name": "Gate", "components": {"BoxCollider": {"size": [10, 10, 10], "isTrigger": true},
               "PlaneTrigger": {"plane": "Props/Jet", "from": "../From", "to": "../To"}}}]})");
    // The car starts 30 m away, outside the gate's box of 10 m, so that moving it to the origin
    // counts as an entry.
    Object& car = Spawn(R"({"position": [0, 0, 30], "components": {"BoxCollider": {},
                            "Rigidbody": {"useGravity": false}}})");
    car.SetPosition({0, 0, 0});
    game.Wait(0.1);
    ASSERT_TRUE(Find("Jet"));
    const Object& jet = *Find("Jet");
    EXPECT_TRUE(Find<QorPlane>("Jet")->Flying());
    const Vec3 from{0, 100, 0}, to{600, 120, 0};
    // At 80 m/s the jet covers 8 m in the 0.1 s just played; the half metre allows for the frame
    // in which it was launched.
    EXPECT_LT(Length(jet.Position() - from), 80 * 0.1f + 0.5f);
    EXPECT_GT(Dot(jet.Forward(), Normalized(to - from)), 0.999f);

    // The car leaves and enters again while the jet is in the air, which must not launch a second
    // one.
    car.SetPosition({0, 0, 30});
    game.Wait(0.1);
    car.SetPosition({0, 0, 0});
    float last = 0;
    const float start = Time::Now(), left = Length(to - jet.Position());
    while (Find("Jet") && Time::Now() - start < 10) {
        // Taken before the frame, while the jet is known to exist, because the jet cannot be read
        // once it has been destroyed. After the loop it holds the distance just before the frame
        // that ended the flight.
        last = Length(to - jet.Position());
        game.Frame();
    }
    EXPECT_FALSE(Find("Jet"));
    // The flight ends within the square root of 200, about 14.1 m, of the far end. One frame of
    // travel is taken off because the last distance was measured before that frame.
    EXPECT_LT(last - 80 * Playtest::kFrameSeconds, std::sqrt(200.0f));
    EXPECT_GT(last, std::sqrt(200.0f) - 2) << "gone as soon as it is near";
    EXPECT_NEAR(Time::Now() - start, (left - std::sqrt(200.0f)) / 80, 0.05f);
    game.Wait(0.5);
    EXPECT_FALSE(Find("Jet")) << "it flies once";
}

TEST_F(SceneryTest, TimedMotionFollowsAllButTheLastLegAndFliesStraightOn) {
    Object& motion = Spawn(R"({"name": "Crane", "components": {"QorTimeMoving": {"obj": "Hook",
        "trajectory": ["P0", "P1", "P2", "P3"], "trajectory_time": 8}}, "children": [
        {"name": "P0", "position": [0, 0, 0]}, {"name": "P1", "position": [10, 0, 0], "rotation": [0, 90, 0]},
        {"name": "P2", "position": [10, 0, 10], "rotation": [0, 90, 0]}, {"name": "P3", "position": [0, 0, 10]},
        {"name": "Hook"}]})");
    const Object& crane = *Find("Crane/Hook");
    // The 8 s are shared out over the four points, not over the three legs between them, so a leg
    // takes 2 s. The point P2 is reached after 4 s, with half of the time still left.
    motion.Get<QorTimeMoving>()->StartMove();
    const float step = 10 / 2.0f * Playtest::kFrameSeconds;  // 10 m a leg, 2 s a leg
    game.Wait(1);
    EXPECT_TRUE(Near(crane.Position(), {5, 0, 0}, step));
    EXPECT_NEAR(crane.EulerAngles().y, 45, 1);
    game.Wait(2);
    EXPECT_TRUE(Near(crane.Position(), {10, 0, 5}, step));
    game.Wait(3);
    // From 4 s on it goes on by its last step: 5 m/s along z, away from the point it never reaches.
    EXPECT_TRUE(Near(crane.Position(), {10, 0, 20}, 2 * step));
}

TEST_F(SceneryTest, TimedMotionWithoutPointsOrTimeStandsOrDrifts) {
    // No points, a single point, no time and negative time. The hook starts away from P0, so being
    // pulled to the first point would show up as well as flying off.
    for (const std::string_view motion :
         {R"({"obj": "Hook"})", R"({"obj": "Hook", "trajectory": ["P0"]})",
          R"({"obj": "Hook", "trajectory": ["P0", "P0"], "trajectory_time": 0})",
          R"({"obj": "Hook", "trajectory": ["P0", "P0"], "trajectory_time": -1})",
          R"({"obj": "Hook", "trajectory": ["P0", "P0", "P0"], "trajectory_time": -1})"}) {
        Object& mover = Spawn(fmt::format(R"({{"components": {{"QorTimeMoving": {}}}, "children": [
            {{"name": "Hook", "position": [1, 2, 3]}}, {{"name": "P0", "position": [7, 0, 0]}}]}})",
                                          motion));
        mover.Get<QorTimeMoving>()->StartMove();
        EXPECT_NO_THROW(game.Wait(0.1)) << motion;
        EXPECT_TRUE(Near(mover.Child(0).Position(), {1, 2, 3})) << motion;
        DestroyNow(mover);
    }
}

TEST_F(SceneryTest, ATunnelMouthSetsHowFarTheGameDraws) {
    Spawn(R"({"name": "MarvekSettings", "components": {"MarvekSettings": {}}})");
    Spawn(R"({"name": "Mouth", "components": {"BoxCollider": {"size": [10, 10, 10], "isTrigger": true},
              "CameraFarPlane": {"FarPlane": 120}}})");
    // A frame without the player comes first, to show that the mouth does not set its distance
    // merely by being there.
    game.Frame();
    EXPECT_NE(Find<MarvekSettings>("MarvekSettings")->mincutdistance, 120);
    // The body appears inside the trigger, and that counts as entering it.
    Spawn(R"({"layer": "Player", "components": {"BoxCollider": {}, "Rigidbody": {"useGravity": false}}})");
    game.Wait(0.1);
    EXPECT_EQ(Find<MarvekSettings>("MarvekSettings")->mincutdistance, 120);
}

TEST_F(SceneryTest, CombinedMeshesBecomeOneMeshInTheWorldsCoordinates) {
    Object& group = Spawn(R"({"name": "Yard", "components": {"CombineMeshes": {},
        "MeshRenderer": {"material": "Scenery/Painted"}}, "children": [
        {"name": "Shed", "position": [5, 0, 0], "components": {"MeshRenderer": {"mesh": "Meshes/Cube", "material": "Scenery/Brick"}}},
        {"name": "Post", "position": [0, 0, 5], "scale": 2, "children": [{"name": "Cap", "position": [0, 1, 0],
         "components": {"MeshRenderer": {"mesh": "Meshes/Cube", "material": "Scenery/Brick"}}}]}]})");
    game.Frame();
    const Mesh& merged = *group.Get<MeshRenderer>()->SharedMesh();
    EXPECT_EQ(merged.TriangleCount(), 2 * CubeMesh().TriangleCount());
    EXPECT_EQ(merged.parts.size(), 1u);
    // The shed's cube reaches from 4.5 to 5.5 along x. The cap, doubled by its parent, is centred
    // at (0, 2, 5) and reaches 1 m each way, so it gives the top at 3 and the far side at 6.
    // Ignoring the parent's scale would give smaller bounds.
    EXPECT_TRUE(Near(merged.GetBounds().min, {-1, -0.5f, -0.5f}));
    EXPECT_TRUE(Near(merged.GetBounds().max, {5.5f, 3, 6}));
    EXPECT_FALSE(Find("Yard/Shed") || Find("Yard/Post/Cap"));
    EXPECT_TRUE(group.Active());
}

TEST_F(SceneryTest, AMirrorCameraSwapsLeftAndRight) {
    Object& camera = Spawn(R"({"components": {"Camera": {}, "LRMirror": {}}})");
    const Camera& lens = *camera.Get<Camera>();
    EXPECT_TRUE(lens.mirrored);
    // A negative first entry turns x round on the screen, which is what swaps left and right.
    EXPECT_LT(lens.Projection()[0][0], 0);
    camera.Get<LRMirror>()->SetEnabled(false);
    EXPECT_FALSE(lens.mirrored);
}

class FenceTest : public SceneryTest {
protected:
    Object& SpawnFence() {
        return Spawn(R"({"name": "Fence", "position": [0, 1, 0], "components": {
            "BoxCollider": {"size": [4, 2, 0.2]}, "Fence": {}}})");
    }

    /// A body that meets the fence at `speed` m/s.
    Object& Throw(float mass, float speed, bool childCollider = false) {
        const std::string collider = R"("BoxCollider": {"size": [1, 1, 1]})";
        // The body's front face is at -0.59 + 0.5 = -0.09 and the fence's near face at -0.1, so
        // they already overlap by a centimetre. Even the slowest body therefore touches the fence.
        // With childCollider the box goes onto the Bumper, while the Rigidbody stays on the
        // parent.
        Object& body = Spawn(fmt::format(
            R"({{"name": "Ram", "position": [0, 1, -0.59], "components": {{"Rigidbody": {{"mass": {}, "useGravity": false}}
                {}}}, "children": [{{"name": "Bumper", "components": {{{}}}}}]}})",
            mass, childCollider ? "" : ", " + collider, childCollider ? collider : ""));
        body.Get<Rigidbody>()->SetVelocity({0, 0, speed});
        return body;
    }
};

TEST_F(FenceTest, ALightTouchLeavesItAndAHardHitKnocksItOverOnce) {
    Object& fence = SpawnFence();
    // The impact is mass times speed: 1000 x 0.0005 = 0.5 here, against 1000 x 1 = 1000 for the
    // hard hit further down.
    Throw(1000, 0.0005f);
    game.Wait(0.3);
    EXPECT_FALSE(fence.Get<Rigidbody>());
    EXPECT_TRUE(fence.Get<Fence>());
    // The first body would otherwise still touch the fence and be found under the same name as the
    // next one.
    DestroyNow(Find("Ram"));

    Throw(1000, 1, true);
    game.Wait(0.3);
    ASSERT_TRUE(fence.Get<Rigidbody>()) << "hit through the car's child collider";
    EXPECT_EQ(fence.Get<Rigidbody>()->Mass(), 200);
    // Once hit, the fence gets a body of its own and drops the component that watches for hits.
    // Further contacts can then neither knock it over again nor add a second Rigidbody.
    EXPECT_FALSE(fence.Get<Fence>());
    EXPECT_EQ(fence.GetAll<Rigidbody>().size(), 1u);

    DestroyNow(Find("Ram"));
    DestroyNow(fence);
    // The same light touch is repeated on a fence with a lower limit, which proves that the first
    // fence stood because of its limit and not because nothing had reached it.
    Object& weak = SpawnFence();
    weak.Get<Fence>()->MinImpactForce = 0.1f;
    Throw(1000, 0.0005f);
    game.Wait(0.3);
    EXPECT_TRUE(weak.Get<Rigidbody>()) << "the light touch did reach it, at 0.5 against 0.1";
}

}  // namespace
}  // namespace marvek
