/*
 * Checks the day cycle, its light and fog, the mirrored sky and the weather by running game frames
 * at a small picture size and reading back what they leave behind. Sky tests start from SkyAt,
 * which stores an hour, spawns a sky and runs a frame; the weather test spawns its own object.
 * Results are read from the sky itself, from the render environment that sky, water and weather
 * share, and from loaded materials. As those change in place, a test that compares before and
 * after copies the old value first.
 */
#include "world/sky/sky.h"

#include "engine/render/graphics.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "shell/graphics/marvek_settings.h"
#include "support/game_test.h"
#include "support/pixels.h"
#include "world/sky/weather.h"

namespace marvek {
namespace {

class SkyTest : public GameTest {
protected:
    SkyTest() : GameTest({.width = 160, .height = 90}) {
        Spawn(R"({"name": "Cam", "tag": "MainCamera", "position": [3, 2, 1], "components": {"Camera": {}}})");
    }

    // Replaces the sky found by name, so a reference from an earlier call must not be used after
    // the next one.
    Sky& SkyAt(float hour) {
        DestroyNow(Find("Sky"));
        // Stored before the spawn, because the new sky takes its starting hour from here.
        PlainStore().SetFloat("DayTime", hour);
        Sky& sky = *Spawn(R"({"template": "World/Sky"})").Get<Sky>();
        game.Frame();
        return sky;
    }

    /// The picture that has all the weight; empty during a blend.
    static std::string Showing(const Sky& sky) {
        // The 0.99 leaves room for rounding. Weights of 0.6 and 0.4 reach it on neither side and
        // give the empty string.
        return sky.a1 > 0.99f ? sky.sample1.TextureName : sky.a2 > 0.99f ? sky.sample2.TextureName : "";
    }

    // A reference, so it shows the newest frame's values without being fetched again.
    const Environment& air = Graphics::Get().environment;
};

TEST_F(SkyTest, StartsWithTheSkyOfTheStoredHour) {
    // Morning and evening count as night too, so lamps burn in them. The last four rows are stored
    // values outside the day: 30 and -2 must give night, NAN and infinity day.
    const std::tuple<float, std::string, bool> cases[] = {
        {0.5f, "night", true},    {5.5f, "morning", true},  {9, "day", false},   {16, "day", false},
        {20.5f, "evening", true}, {23.5f, "night", true},   {30, "night", true}, {-2, "night", true},
        {NAN, "day", false},      {kInfinity, "day", false}};
    for (const auto& [hour, picture, night] : cases) {
        const Sky& sky = SkyAt(hour);
        EXPECT_EQ(Showing(sky), picture) << hour;
        EXPECT_EQ(sky.isNight, night) << hour;
        EXPECT_EQ(Load<Material>("Scenery/Lamp")->GetFloat("_EmissionLM"), night) << hour;
    }
}

TEST_F(SkyTest, ADayPassesWithoutAJumpInTheLight) {
    Sky& sky = SkyAt(12);
    sky.DayLength = 30;
    std::vector<std::string> seen{"day"};
    for (int frame = 0; frame < 30 * 60; ++frame) {
        const Quat sun = sky.light->Rotation();
        const float ambient = air.ambient.g;
        game.Frame();
        ASSERT_LT(Angle(sun, sky.light->Rotation()), 2.5f) << sky.DayTime;
        ASSERT_NEAR(air.ambient.g, ambient, 0.01f) << sky.DayTime;
        // Blends and repeats are left out, so the list grows only when a different picture has
        // taken over fully.
        if (!Showing(sky).empty() && Showing(sky) != seen.back()) seen.push_back(Showing(sky));
    }
    EXPECT_THAT(seen, testing::ElementsAre("day", "evening", "night", "morning", "day"));
    // The running clock leaves the store at 12; the new hour gets there through SaveDayTime.
    EXPECT_EQ(PlainStore().GetFloat("DayTime"), 12);
    sky.SaveDayTime();
    EXPECT_EQ(PlainStore().GetFloat("DayTime"), sky.DayTime);
}

TEST_F(SkyTest, FollowsARoomsClockWhereTheBackgroundAsks) {
    Sky& sky = SkyAt(23);
    // No background has asked for the room's clock yet, so the call must leave the hour alone.
    sky.FollowRoomClock(600);
    EXPECT_NEAR(sky.DayTime, 23, 0.01f);

    // A panel's part of the same name, older than the place, is no background.
    Spawn(R"({"name": "Panel", "children": [{"name": "Background"}]})");
    Spawn(R"({"name": "Background", "components": {"Background": {"SetSkyCycleWithServerTimeDiv1200": true}}})");
    sky.FollowRoomClock(NAN);
    EXPECT_NEAR(sky.DayTime, 23, 0.01f);
    // The room's clock wraps at 1200, which stands for 24 hours: 1600 leaves 400, and 400 / 1200 *
    // 24 is 8.
    sky.FollowRoomClock(1200 + 400);
    EXPECT_FLOAT_EQ(sky.DayTime, 8);
    game.Frame();
    EXPECT_EQ(sky.sample1.TextureName, "day");
}

TEST_F(SkyTest, FogFollowsTheSamplesExceptUnderWater) {
    Sky& sky = SkyAt(12);
    // The camera's position from the constructor: the sky has moved to it.
    EXPECT_TRUE(Near(sky.Owner().Position(), {3, 2, 1}));
    sky.sample1.fogginess = 0.5f;
    game.Frame();
    EXPECT_TRUE(air.fog);
    EXPECT_NEAR(air.fogEnd, 1.6f * 450 + 100, 0.1f);

    // Too thin to give fog by itself. Fog is still on from the step above, and the underwater flag
    // must keep it on until it is cleared.
    sky.sample1.fogginess = 0.01f;
    sky.underwater = true;
    game.Frame();
    EXPECT_TRUE(air.fog);
    sky.underwater = false;
    game.Frame();
    EXPECT_FALSE(air.fog);
}

TEST_F(SkyTest, AnIndoorBackgroundPutsOutSunSkyAndFog) {
    Sky& sky = SkyAt(23);
    Spawn(R"({"template": "Shell/MarvekSettings"})");
    Spawn(R"({"name": "Background", "components": {"Background": {"hide_sky": true, "AmbientColor": [1, 0, 0],
        "max_fog_density": 0.5, "lightMaterials": [null, "Scenery/Sign"], "lightMaterialsMaxBrightness": [1, 3]}}})");
    game.Frame();
    EXPECT_FALSE(air.fog);
    EXPECT_FALSE(FindFirst<MarvekSettings>()->CAN_BE_FOG);
    EXPECT_EQ(air.ambient, (Color{1, 0, 0}));
    EXPECT_FALSE(sky.light->Active() || sky.sphere->Owner().Active());
    // Brightness is paired with materials by index. The null entry is passed over without shifting
    // the pairs, so the sign gets 3 and not 1.
    EXPECT_EQ(Load<Material>("Scenery/Sign")->GetFloat("_EmissionLM"), 3);
}

TEST_F(SkyTest, PaintMirrorsThePresentSky) {
    AddFile("Chrome.material.json", R"({"shader": "Lit", "_Smoothness": 1, "_Metallic": 1})");
    Spawn(R"({"position": [3, 2, 3], "rotation": [4, 0, 0],
              "components": {"MeshRenderer": {"mesh": "Meshes/Quad", "material": "Chrome"}}})");
    SkyAt(20.5f);
    const Color32 dusk = PixelAt(game.Shot());
    SkyAt(0.5f);
    const Color32 night = PixelAt(game.Shot());
    EXPECT_GT(dusk.r, dusk.g + 10);
    EXPECT_GT(night.b, night.r + 10);
}

TEST_F(SkyTest, TheSunOnEachPictureIsWhereItsLightComesFrom) {
    Sky& sky = SkyAt(12);
    // Wipes the authored rotation but keeps it as the expected answer, so a match can only come
    // from the fill.
    const Quat authored = std::exchange(sky.samples_evening[0].LightRotation, Quat());
    Spawn(R"({"components": {"AutoFillSkyLightQFromUv": {"start_fill": true}}})");
    game.Frame();
    EXPECT_LT(Angle(sky.samples_evening[0].LightRotation, authored), 0.5f);
    // A v of 7 lies far beyond the picture's top edge and must still give straight up.
    EXPECT_TRUE(Near(Normalized(sky.UvToWorld({0.5f, 7}) - sky.Owner().Position()), kUp, 0.01f));
}

TEST_F(SkyTest, RainCloudGreysAndDimsTheLightOfEachHourAndThickensTheAir) {
    std::vector<float> underCloud;
    for (const float hour : {12.0f, 20.5f}) {
        Sky& sky = SkyAt(hour);
        const Color sun = sky.l->color;
        const float fogEnd = air.fogEnd;
        sky.cloudCover = 1;
        game.Frame();
        EXPECT_LT(sky.l->color.g, sun.g * 0.6f) << hour;
        // Red and blue close together mean grey, which at dusk shows that the cloud took the warm
        // tint away.
        EXPECT_NEAR(sky.l->color.r, sky.l->color.b, 0.06f) << hour;
        EXPECT_NEAR(air.fogColor.r, air.fogColor.b, 0.06f) << hour;
        EXPECT_LT(air.fogEnd, fogEnd * 0.7f) << hour;
        underCloud.push_back(sky.l->color.g);
    }
    EXPECT_GT(underCloud[0], underCloud[1]) << "dusk stays darker than noon";
}

TEST_F(SkyTest, WeatherSetsInOverItsLastTwentySecondsAndFiresOnce) {
    Object& object = Spawn(R"({"children": [{"name": "Flag", "active": false}], "components": {"QorWeather": {
        "weather_time": 30, "trigger_time": 12, "trigger_action": [{"target": "Flag", "method": "SetActive", "argument": true}]}}})");
    QorWeather& weather = *object.Get<QorWeather>();
    weather.Activate();
    // The weather lasts 30 seconds and sets in over the last 20, so nothing may show before second
    // 10.
    game.Wait(9.9);
    EXPECT_EQ(weather.weather_lerp, 0);
    EXPECT_FALSE(object.Child(0).Active());
    // Now at second 20, halfway through setting in, and past the trigger.
    game.Wait(10.1);
    EXPECT_NEAR(air.fogDensity, 0.025f, 1e-4f);
    EXPECT_TRUE(object.Child(0).Active());

    // The flag is lowered by hand, so a second firing during the full rerun would raise it again.
    object.Child(0).SetActive(false);
    weather.Activate();
    game.Wait(31);
    EXPECT_EQ(weather.weather_lerp, 1);
    EXPECT_FALSE(object.Child(0).Active());
}

}  // namespace
}  // namespace marvek
