/*
 * Renders small scenes and compares pixels with colours worked out by hand, for lights, shadows,
 * fog, reflections, the skybox and lightmaps. A test lays out objects with the fixture's helpers,
 * changes fields of lights, renderers or the shared environment, and takes a new shot to read the
 * effect, so one scene serves several looks. Lit colours are summed in linear light and then
 * encoded as sRGB, which explains most of the expected codes.
 */
#include "engine/render/light.h"
#include "engine/render/reflection_probe.h"
#include "render_test.h"

namespace marvek {
namespace {

class LightingTest : public RenderTest {
protected:
    /// Grey ground of two triangles, seen from above and behind.
    MeshRenderer& LayGround() {
        // The fixture's camera starts at height 0, where the ground would be edge-on and
        // invisible.
        camera.Owner().SetPosition({0, 10, -10});
        camera.Owner().LookAt({});
        return Place("Plane", "Grey", {}, Vec3(1000));
    }

    // Angles are degrees of pitch, yaw and roll: {90, 0, 0} shines straight down, {45, 90, 0} down
    // and towards +x.
    Light& AddLight(LightType type, const Vec3& position, const Vec3& angles) {
        Light& light = CreateObject("Light").Add<Light>();
        light.type = type;
        light.Owner().SetPose(position, Euler(angles));
        return light;
    }
};

TEST_F(LightingTest, LightAddsUpLinearlyAndRollsOffBeforeWhite) {
    LayGround();
    environment.ambient = kBlack;
    Light& sun = AddLight(LightType::Directional, {}, {90, 0, 0});
    EXPECT_TRUE(IsColor(Seen(), "#808080"));
    // At 30 degrees the ground gets sin 30 = 0.5 of the light: 0x80 is 0.216 in linear light, and
    // its half, 0.108, encodes to 0x5C.
    sun.Owner().SetEulerAngles({30, 0, 0});
    EXPECT_TRUE(IsColor(Seen(), "#5C5C5C")) << "half of the light is far more than half of the code";
    // Both intensities go past 1 in linear light (0.108 * 12 = 1.3, 0.108 * 24 = 2.6), so a plain
    // clamp would make the two shots equally white.
    sun.intensity = 12;
    const int bright = Brightness(Seen());
    sun.intensity = 24;
    EXPECT_GT(Brightness(Seen()), bright);
}

TEST_F(LightingTest, TheSunCastsAShadowAwayFromItself) {
    MeshRenderer& ground = LayGround();
    MeshRenderer& roof = Place("Cube", "Grey", {0, 4, 0}, {3, 0.2f, 3});
    Light& sun = AddLight(LightType::Directional, {}, {45, 90, 0});
    sun.shadows = LightShadows::Soft;
    // At 45 degrees a roof 4 high throws its shadow 4 towards +x, onto x = 4, while x = -4 stays
    // lit. A new shot per call picks up the fields as they are by then.
    const auto darkening = [&] {
        const Bitmap screen = game.Shot();
        return Brightness(PixelOf(screen, {-4, 0, 0})) - Brightness(PixelOf(screen, {4, 0, 0}));
    };
    const int full = darkening();
    EXPECT_GT(full, 35);

    const Color32 lit = Seen({-4, 0, 0});
    sun.shadows = LightShadows::None;
    EXPECT_EQ(darkening(), 0);
    EXPECT_EQ(Seen({-4, 0, 0}), lit) << "ground in the sun must not shade itself";
    sun.shadows = LightShadows::Hard;

    // A lighter shadow colour must weaken the shadow without removing it, hence the two bounds.
    // The later switches are put back before the next is tried, so each zero has a single cause.
    environment.subtractiveShadowColor = {0.7f, 0.7f, 0.7f};
    EXPECT_THAT(darkening(), testing::AllOf(testing::Gt(10), testing::Lt(full - 10)));
    ground.receiveShadows = false;
    EXPECT_EQ(darkening(), 0);
    ground.receiveShadows = true;
    roof.castShadows = ShadowCasting::Off;
    EXPECT_EQ(darkening(), 0);
    roof.castShadows = ShadowCasting::On;
    graphics.SetQualityLevel(0);
    EXPECT_EQ(darkening(), 0);
}

TEST_F(LightingTest, ShadowsFollowCutOutsAndStandStillWhileTheCameraMoves) {
    LayGround();
    const Asset<Material> leaves = Place("Plane", "Grey", {0, 4, 0}, Vec3(4)).OwnMaterial();
    Bitmap half(2, 1);
    half.Set(1, 0, {255, 255, 255, 255});
    leaves->SetMainTexture(std::make_shared<Texture>(half));
    leaves->state.blend = Blend::Cutout;
    AddLight(LightType::Directional, {}, {80, 30, 0}).shadows = LightShadows::Hard;
    camera.orthographic = true;
    camera.orthographicSize = 3;
    graphics.SetQualityLevel(3);
    const Bitmap before = game.Shot();
    // Light drifts about 0.35 towards +x while it falls by 4, so x = -0.6 is lit through the
    // cut-away left half and x = 1.4 lies under the opaque right half.
    EXPECT_GT(Brightness(PixelOf(before, {-0.6f, 0, 0})), Brightness(PixelOf(before, {1.4f, 0, 0})) + 35);

    // Along its axis, which moves the shadow map and not the picture.
    camera.Owner().SetPosition(camera.Owner().PointToWorld({0, 0, 0.37f}));
    const auto alike = [](Color32 a, Color32 b) { return std::abs(a.g - b.g) <= 2; };
    EXPECT_TRUE(std::ranges::equal(before.Pixels(), game.Shot().Pixels(), alike));
}

TEST_F(LightingTest, AHeadlightLightsALargeRoadOnlyWithinItsConeAndRange) {
    LayGround();
    environment.ambient = kBlack;
    Light& lamp = AddLight(LightType::Spot, {0, 0.7f, -5}, {2, 0, 0});
    lamp.range = 25;
    lamp.spotAngle = 50;
    lamp.intensity = 3;

    const Bitmap screen = game.Shot();
    // Half the spot angle is 25 degrees. {0, 0, 5} is nearly on the axis; {7, 0, 0} is well in
    // range but about 54 degrees off; {0, 0, 22} is inside the cone but 27 away, past the range of
    // 25.
    EXPECT_GT(Brightness(PixelOf(screen, {0, 0, 5})), 70);
    EXPECT_EQ(Brightness(PixelOf(screen, {7, 0, 0})), 0);
    EXPECT_EQ(Brightness(PixelOf(screen, {0, 0, 22})), 0);
    lamp.type = LightType::Point;
    EXPECT_GT(Brightness(Seen({7, 0, 0})), 70);
    lamp.SetEnabled(false);
    EXPECT_EQ(Brightness(Seen({0, 0, 5})), 0);
}

TEST_F(LightingTest, FogFollowsItsFormula) {
    Place("Quad", "Red", {}, Vec3(4));
    environment.fogColor = {0, 0, 1};
    environment.fogStart = 5;
    environment.fogEnd = 15;
    EXPECT_TRUE(IsColor(Seen(), "#FF0000"));
    environment.fog = true;
    // The quad is 10 away, halfway from 5 to 15, so red and blue mix evenly in linear light, and
    // 0.5 encodes to 0xBC.
    EXPECT_TRUE(IsColor(Seen(), "#BC00BC"));
    environment.fogEnd = 9;
    EXPECT_TRUE(IsColor(Seen(), "#0000FF"));
    environment.fogMode = FogMode::Exponential;
    environment.fogDensity = 0.1f;
    // Red keeps e^-(0.1 * 10) = 0.37 and the fog adds 0.63 of blue, which encode to 0xA3 and 0xD0.
    EXPECT_TRUE(IsColor(Seen(), "#A300D0"));
}

TEST_F(LightingTest, ChromeMirrorsWhatAProbeSawInEachDirection) {
    AddFile("Chrome.material.json", R"({"shader": "Lit", "_Smoothness": 1, "_Metallic": 1})");
    MeshRenderer& ball = Place("Sphere", "Chrome", {}, Vec3(6));
    // Behind the camera, each off the middle of its face, so that a face that is turned over shows.
    Place("Cube", "Red", {10, 10, -20}, {16, 16, 1});
    Place("Cube", "Green", {-10, -10, -20}, {16, 16, 1});
    // Points on a ball of radius 3 that mirror rays back past the camera: the one from upRight
    // reaches z = -20 near {13, 13}, inside the red cube, and downLeft hits the green one
    // likewise. The ray from upLeft meets neither.
    const Vec3 upRight(0.65f, 0.65f, -2.85f), downLeft(-0.65f, -0.65f, -2.85f), upLeft(-0.65f, 0.65f, -2.85f);
    EXPECT_GT(Brightness(Seen(upLeft)), Brightness(Seen(downLeft)) + 50) << "without a probe: sky over ground";

    ReflectionProbe& probe = CreateObject("Probe").Add<ReflectionProbe>();
    probe.backgroundColor = kBlack;
    // The call only files a request; its number reports finished once a frame has run.
    const int request = probe.Render();
    EXPECT_FALSE(probe.IsFinished(request));
    game.Frame();
    EXPECT_TRUE(probe.IsFinished(request));
    EXPECT_TRUE(IsColor(Seen(upRight), "#FF0000", 12));
    EXPECT_TRUE(IsColor(Seen(downLeft), "#00FF00", 12));
    EXPECT_TRUE(IsColor(Seen(upLeft), "#000000"));

    // The anchor's place, not the ball's, decides which probe applies. At 100 away the ball
    // mirrors the sky again instead of the probe's black.
    ball.probeAnchor = CreateObject("Elsewhere");
    ball.probeAnchor->SetPosition({100, 0, 0});
    EXPECT_GT(Brightness(Seen(upLeft)), 100);
}

TEST_F(LightingTest, ASkyboxShowsAPanoramaTheRightWayRound) {
    // Red grows from left to right and green from bottom to top.
    Bitmap panorama(128, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 128; ++x) panorama.Set(x, y, ToColor32({(x + 0.5f) / 128, (y + 0.5f) / 64, 0}));
    }
    AddFile("Panorama.png", panorama.EncodePng());
    AddFile("Sky.material.json", R"({"shader": "Skybox", "_Cube": "Panorama"})");
    environment.skybox = Load<Material>("Sky");
    // A degree of yaw moves u by 1/360 and a degree of pitch moves v by 1/180, with negative pitch
    // looking up: {-30, 108, 0} gives u = 0.5 + 0.3 = 0.8 and v = 0.5 + 0.167 = 0.667, which is
    // #CCAA00.
    const std::pair<Vec3, const char*> looks[] = {
        {{0, 0, 0}, "#808000"}, {{-30, 108, 0}, "#CCAA00"}, {{60, -72, 0}, "#4D2B00"}, {{-60, 36, 0}, "#99D500"}};
    for (const auto& [angles, color] : looks) {
        camera.Owner().SetEulerAngles(angles);
        EXPECT_TRUE(IsColor(PixelAt(game.Shot()), color, 4));
    }
}

TEST_F(LightingTest, ALightmapStandsInForAmbientAndBakedLights) {
    MeshRenderer& ground = LayGround();
    ground.OwnMesh()->uvs2 = ground.SharedMesh()->uvs;
    AddLight(LightType::Directional, {}, {90, 0, 0}).baking.baked = true;
    Bitmap atlas(2, 1, {255, 0, 0, 255});
    atlas.Set(1, 0, {0, 255, 0, 255});
    environment.lightmaps = {{}, {std::make_shared<Texture>(atlas)}};
    ground.lightmapIndex = 1;
    // Scale comes first, then offset: the middle of the ground, u = 0.5, lands at 0.5 * 0.5 + 0.5
    // = 0.75, in the green texel. Grey times green is #008000; any ambient or baked sunlight on
    // top would show as red and blue.
    ground.lightmapScaleOffset = {0.5f, 1, 0.5f, 0};
    EXPECT_TRUE(IsColor(Seen(), "#008000"));
}

}  // namespace
}  // namespace marvek
