/*
 * Checks what changes between day and night: switched lamps and meshes, glowing materials, and the
 * global lightmap that light sources are stamped into. The fixture writes a scene around a sky,
 * loads it and sets the hour, and the tests then read materials, renderers or the texture `_GLM`.
 * Setting the hour also plays a short wait, so that what follows the sky has frames in which to
 * react.
 */
#include "engine/render/graphics.h"
#include "support/game_test.h"
#include "support/pixels.h"
#include "world/night/ambient_emission.h"
#include "world/night/global_lightmap.h"
#include "world/night/night_switches.h"

namespace marvek {
namespace {

class NightTest : public GameTest {
protected:
    /// At noon.
    void LoadWith(std::string_view objects) {
        // `objects` is pasted into the list after the sky, so it has to be one or more JSON
        // objects joined by commas, without brackets around them.
        AddFile("Scenes/night.scene.json", fmt::format(R"({{"objects": [{{"template": "World/Sky"}}, {}]}})", objects));
        game.Load("night");
        SetHour(12);
    }

    void SetHour(float hour) {
        Find<Sky>("Sky")->SetDayTime(hour);
        Find<Sky>("Sky")->FirstInit();
        game.Wait(0.05);
    }

    void LoadLightmap(const std::string& children, const std::string& beside = "") {
        AddFile("Stamp.png", Bitmap(4, 4, {255, 255, 255, 255}).EncodePng());
        // `beside` adds components next to GlobalLightmap and must therefore begin with a comma.
        // The stamp is plain white, so the texel values depend on the intensity alone.
        LoadWith(R"({"name": "World", "components": {"GlobalLightmap": {"lightmap": "Scenery/GlobalLightmap",
                     "add_textures": ["Stamp"]})" +
                 beside + R"(}, "children": [)" + children + "]}");
    }

    // Reads through the global texture, so it may be called only while a scene with a lightmap is
    // loaded.
    static int Texel(int x, int y) { return Graphics::Get().globals.GetTexture("_GLM")->Pixels().Get(x, y).r; }
};

TEST_F(NightTest, SwitchesFollowTheSkyAndStreetLampsTakeTheirTime) {
    LoadWith(R"({"name": "Lamp", "children": [{"name": "Bulb"}, {"name": "Sign"}], "components": {
        "MeshRenderer": {"mesh": "Meshes/Cube", "material": "Scenery/Brick"}, "Illumination": {},
        "NightIlluminator": {"materials": ["Scenery/Steel"]},
        "NightIlluminatorCustom": {"materials": ["Scenery/Painted"], "emission": 3},
        "nstolb": {"lights": ["Bulb"]}, "QorNightMeshes": {"nightMeshes": ["Sign"]}}})");
    const auto glows = [] {
        return std::vector{Load<Material>("Scenery/Steel")->GetFloat("_EmissionLM"),
                           Load<Material>("Scenery/Painted")->GetFloat("_EmissionLM"),
                           Find<Renderer>("Lamp")->SharedMaterial()->GetFloat("_EmissionLM")};
    };
    // As long as the night's two waits together, so the zeros mean that the slow lamp is off and
    // not merely late.
    game.Wait(7);
    EXPECT_EQ(glows(), std::vector({0.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(Find("Bulb") || Find("Sign"));

    Find<Illumination>("Lamp")->cc = Find<nstolb>("Lamp")->cc = 0;
    SetHour(23);
    game.Wait(3);
    // After 3 s the listed materials and the sign have switched, but the lamp's own material and
    // its bulb have not; 4 s later they have.
    EXPECT_EQ(glows(), std::vector({1.3f, 3.0f, 0.0f}));
    EXPECT_TRUE(Find("Sign") && !Find("Bulb"));
    game.Wait(4);
    EXPECT_EQ(glows().back(), 2);
    EXPECT_TRUE(Find("Bulb"));
    EXPECT_NE(Load<Material>("Scenery/Brick")->GetFloat("_EmissionLM"), 2) << "the lamp has a material of its own";
}

TEST_F(NightTest, EmissionFollowsTheLightAndTheFog) {
    LoadWith(
        R"({"name": "Glow", "components": {"AmbientEmission": {"mats": ["Scenery/Steel"]}, "AmbientEmissionCustom": {}}})");
    // Held by reference, so the check after the fog has changed reads the values of that moment.
    const Environment& air = Graphics::Get().environment;
    const auto glow = [] { return Load<Material>("Scenery/Steel")->GetColor("_Emission"); };
    EXPECT_NEAR(glow().g, 0.1f * (Find<Light>("Sunlight")->color.g + 0.8f * air.ambient.g), 1e-3f);
    EXPECT_EQ(glow().a, 1);

    Find<Sky>("Sky")->Fogginess = 0.5f;
    game.Frame();
    // The sum comes to about 0.426, where clear air gave 1.
    EXPECT_NEAR(glow().a, (0.5f + 0.005f + 1.2f) * 0.25f, 1e-3f);
    EXPECT_NEAR(Find<AmbientEmissionCustom>("Glow")->c.r, 0.75f * air.ambient.r, 1e-3f);
}

TEST_F(NightTest, CarriedLightmapsJoinTheScenesOnce) {
    const std::string house = R"("components": {"MeshRenderer": {"mesh": "Meshes/Cube", "material": "Scenery/Brick"},
        "TemplateLightmapData": {"m_RendererInfo": [{"renderer": ".", "lightmapIndex": 1}], "m_Lightmaps": )";
    LoadWith(R"({"name": "A", )" + house + R"(["Traffic/Plates", "Scenery/LampStamp"]}}},
                {"name": "B", )" +
             house + R"(["Plants/Weeds", "Traffic/Plates"]}}})");
    // Four entries are carried but one is in both lists, so 3 remain. Index 1 in B's own list is
    // the shared map, which A already placed at 0, so B's renderer has to be renumbered from 1 to
    // 0.
    EXPECT_EQ(Graphics::Get().environment.lightmaps.size(), 3u);
    EXPECT_EQ(Find<Renderer>("A")->lightmapIndex, 1);
    EXPECT_EQ(Find<Renderer>("B")->lightmapIndex, 0);
}

TEST_F(NightTest, StampsAddUpWrapRoundAndKeepTheirHours) {
    LoadLightmap(R"({"position": [1000, 0, 1000], "components": {"GLMLightSource": [{"intensive": 0.2},
                        {"intensive": 0.4, "lightSourceMode": "night_only"}, {"lightSourceMode": "off"}]}},
                    {"position": [-10, 0, -50000], "components": {"GLMLightSource": {"lightSourceMode": "day_only"}}})");
    // The 4 by 4 stamp covers texels 26..29 by 24..27, and its neighbours stay 0. By day an
    // intensity of 0.2 gives 0.2 * 255 = 51; at night the second source adds 0.4, and 0.6 * 255 =
    // 153.
    EXPECT_EQ(std::vector({Texel(25, 24), Texel(26, 24), Texel(29, 27), Texel(30, 27), Texel(29, 28)}),
              std::vector({0, 51, 51, 0, 0}));
    EXPECT_EQ(Texel(2, 768), 255);
    SetHour(23);
    EXPECT_EQ(Texel(26, 24), 153);
    EXPECT_EQ(Texel(2, 768), 0);

    AddFile("Scenes/next.scene.json", R"({"objects": []})");
    game.Load("next");
    // The texture is set globally, so it has to go with its scene, or the next one would still be
    // lit by it.
    EXPECT_FALSE(Graphics::Get().globals.GetTexture("_GLM"));
}

TEST_F(NightTest, TheGlowLightsTheGroundAroundItsSource) {
    LoadLightmap(R"({"position": [300, 0, -200], "components": {"GLMLightSource": {}}},
        {"scale": 2000, "components": {"MeshRenderer": {"mesh": "Meshes/Plane", "material": "Scenery/Painted"}}},
        {"tag": "MainCamera", "position": [300, 250, -200], "rotation": [90, 0, 0], "components": {"Camera": {}}})");
    SetHour(0.5f);
    const Bitmap shot = Graphics::Get().ReadScreen();
    const auto brightness = [&](float aside) { return PixelOf(shot, {300 + aside, 0, -200}).r; };
    // Both sides are sampled because a glow drawn off its source could still pass on one of them.
    for (const float side : {-1.0f, 1.0f}) EXPECT_GT(brightness(40 * side), brightness(130 * side) + 30);
}

TEST_F(NightTest, TheWorldShiftsUnderAPlayerWhoIsFarOut) {
    LoadLightmap(R"({"name": "A5", "position": [2500, 0, 1500], "components": {"GLMLightSource": {}}})",
                 R"(, "WorldAlign": {})");
    // The shift takes 2500 off x and leaves 1500 in z. The stamp below has to follow the shifted
    // position.
    EXPECT_TRUE(Near(Find("A5")->Position(), {0, 0, 1500}));
    EXPECT_EQ(Texel(1, 38), 255);
}

TEST(GlobalLightmap, TurnsAStampAboutItsMiddle) {
    Bitmap stamp(9, 9);
    for (int x = 6; x < 9; ++x) {
        for (int y = 3; y < 6; ++y) stamp.Set(x, y, {255, 0, 0, 255});
    }
    // The block is centred at (7, 4), three texels to the right of the middle (4, 4). A turn of
    // -90 takes the offset (3, 0) to (0, -3), which is texel (4, 1), and the old place must be
    // left empty.
    const Bitmap turned = GlobalLightmap::RotateImage2(Texture(stamp), -90)->Pixels();
    EXPECT_EQ(turned.Get(4, 1).r, 255);
    EXPECT_EQ(turned.Get(7, 4).r, 0);
}

}  // namespace
}  // namespace marvek
