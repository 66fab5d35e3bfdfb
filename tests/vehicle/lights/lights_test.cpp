/*
 * Checks car lighting at two levels. A hand-built object tree with stub components tests which
 * lamps a controller may light, and generated cars driven at night are judged by the brightness of
 * rendered pixels. The night tests call Fit first, since it creates the ground, the camera and the
 * car that the later calls use. Taking a shot also advances the simulation, so a lamp or pedal
 * state set before it carries into the measurement and on to the next one.
 */
#include "engine/assets/template.h"
#include "engine/render/graphics.h"
#include "engine/scene/describe.h"
#include "support/pixels.h"
#include "vehicle/car_test.h"
#include "vehicle/lights/lamps.h"
#include "vehicle/lights/lights_controller.h"
#include "vehicle/lights/roles.h"

namespace marvek {
namespace {

// Plays both a fitted and an unfitted part, because the template can set `installed` as well as
// the two part lists.
struct LampKit : Component, PartVisibility {
    bool installed = true;

    bool IsInstalled() const override { return installed; }
};

// Keeps the published pairs in order, so that a test can count the publications and not just read
// the latest state.
struct LampWitness : Component, LightsPublisher {
    std::vector<std::pair<bool, bool>> heard;

    void PublishLights(bool sideLights, bool brakeLights) override { heard.emplace_back(sideLights, brakeLights); }
};

COMPONENT(LampKit) {
    FIELDS(installed, visibleParts, hiddenParts);
}

COMPONENT(LampWitness) {}

using LampRules = GameTest;

TEST_F(LampRules, OnlyTheLampsThatTheCarHasWithItsPartsLightUp) {
    Object& car = Spawn(R"({"components": {"LampWitness": {}, "LightsController": {"brake_lights":
        ["a_stock", "Glare", "Both", "HiddenStock", "NotFitted", "StillStock", "Stranger"]}}, "children": [
        {"name": "a_stock"}, {"name": "Glare", "tag": "Flare"}, {"name": "Both"}, {"name": "HiddenStock"},
        {"name": "NotFitted", "active": false}, {"name": "StillStock"}, {"name": "Stranger"},
        {"components": {"LampKit": {"hiddenParts": ["../Both", "../HiddenStock"]}}},
        {"components": {"LampKit": {"visibleParts": ["../Both"]}}},
        {"components": {"LampKit": {"installed": false, "visibleParts": ["../NotFitted"], "hiddenParts": ["../StillStock"]}}}]})");
    // Both is hidden by one installed kit and shown by another, and showing wins. HiddenStock is
    // hidden by an installed kit and stays dark. The last kit is not installed, so its lists count
    // for nothing: NotFitted stays off and StillStock may light.
    const auto lights = car.Get<LightsController>();
    const auto lit = [&] {
        std::string names;
        for (const Ref<Object>& lamp : lights->brake_lights) names += lamp->ActiveSelf() ? lamp->Name() + " " : "";
        return names;
    };
    // Stranger is listed as a brake lamp, yet it stays active before braking, during it and after
    // HideAll, so its state doesn't follow the controller.
    EXPECT_EQ(lit(), "Stranger ");

    auto& heard = car.Get<LampWitness>()->heard;
    // Drops whatever was published while the car was being set up, so that the exact comparison
    // below sees the brake calls alone.
    heard.clear();
    lights->BrakeLights(true);
    // The repeated call must publish nothing: the list below holds one entry for two calls.
    lights->BrakeLights(true);
    EXPECT_EQ(lit(), "a_stock Glare Both StillStock Stranger ");
    EXPECT_THAT(heard, testing::ElementsAre(std::pair{false, true}));

    lights->HideAll();
    EXPECT_EQ(lit(), "Stranger ");
    EXPECT_EQ(heard.back(), std::pair(false, false));
}

/// A generated car on dark asphalt at night.
class NightTest : public CarTest {
protected:
    void Fit(const char* name) {
        SpawnFlatGround();
        AddFile("Asphalt.material.json", R"({"shader": "Lit", "_Color": "#505050"})");
        Spawn(R"({"scale": 500, "components": {"MeshRenderer": {"mesh": "Meshes/Plane", "material": "Asphalt"}}})");
        // Dim enough that asphalt without a beam on it stays under the limit of 20 that the beam
        // test calls dark.
        Graphics::Get().environment.ambient = {0.08f, 0.08f, 0.1f};
        eye = Spawn(
            R"({"tag": "MainCamera", "components": {"Camera": {"clear": "Color", "backgroundColor": "#000000"}}})");
        // The car has to be adopted before `driver` is used on the next line.
        Adopt(*Instantiate(name));
        driver->SetMeshes(false, true);
        Drive(0.5f);
    }

    // The short drive between aiming and shooting lets a lamp or pedal that was switched just
    // before take effect. A moving car would therefore also move between two looks.
    Bitmap LookFrom(const Vec3& place, const Vec3& target) {
        eye->SetPosition(place);
        eye->LookAt(target);
        Drive(0.15f);
        return game.Shot();
    }

    /// The light that the car sends backwards, by channel.
    Vec3 LightBehind() {
        const Bitmap shot = LookFrom({0, 0.7f, -4.5f}, {0, 0.7f, 0});
        // Averages 400 × 20 = 8000 samples from a band behind the car. Dividing each sample by
        // 8000 before adding keeps the result on the scale of one pixel's channels, which is the
        // scale of the margins in the tests.
        Vec3 sum;
        for (int i = 0; i < 400; ++i) {
            for (int k = 0; k < 20; ++k) {
                const Color32 pixel = PixelAt(shot, {0.3f + 0.001f * i, 0.45f + 0.005f * k});
                sum += Vec3(pixel.r, pixel.g, pixel.b) / 8000.0f;
            }
        }
        return sum;
    }

    Ref<Object> eye;
};

TEST_F(NightTest, LowBeamLightsTheRoadNearbyAndHighBeamFarAhead) {
    Fit("Vaz2106");
    // The gap between 20 and 32 keeps a half-lit road from passing as either dark or lit.
    const testing::Matcher<int> dark = testing::Lt(20), lit = testing::Gt(32);
    // One row for each lighting mode, in the order in which SwitchLight reaches them. The first
    // two leave the road dark, the third lights it at 15 m but not at 70 m, and the fourth lights
    // both.
    const std::pair<testing::Matcher<int>, testing::Matcher<int>> modes[] = {
        {dark, dark}, {dark, dark}, {lit, dark}, {lit, lit}};
    for (const auto& [at15, at70] : modes) {
        SCOPED_TRACE(driver->lightMode);
        const Bitmap shot = LookFrom({0, 8, -8}, {0, 0, 25});
        EXPECT_THAT(Brightness(PixelOf(shot, {0, 0, 15})), at15);
        EXPECT_THAT(Brightness(PixelOf(shot, {0, 0, 70})), at70);
        // A point beside the car stays dark in all four modes, so a general brightening of the
        // scene can't pass for a beam.
        EXPECT_THAT(Brightness(PixelOf(shot, {7, 0, 3})), dark);
        // Switching comes after the checks, so the first row describes the mode that the car
        // starts in.
        driver->SwitchLight();
    }
}

TEST_F(NightTest, TailLampsGlowBrakeLampsOutshineThemAndReverseIsWhite) {
    Fit("Vaz2106");
    const Vec3 off = LightBehind();
    driver->SwitchLight();
    const Vec3 parking = LightBehind();
    EXPECT_GT(parking.r, off.r + 15);

    driver->SwitchLight();
    // A new baseline, since the brake lamps are compared with the lamps of this mode and not with
    // the unlit car.
    const Vec3 driving = LightBehind();
    driver->SetBrakePedal(true);
    EXPECT_GT(LightBehind().r, driving.r + 20);
    EXPECT_THAT(car->Get<BrakeLights>()->brakeLights->GetFloat("_Intensity"), Between(0.99f, 1.21f));
    driver->SetBrakePedal(false);
    EXPECT_NEAR(LightBehind().r, driving.r, 2);
    EXPECT_THAT(car->Get<BrakeLights>()->brakeLights->GetFloat("_Intensity"), Between(-0.21f, 0.01f));

    // Blue is compared because a red lamp adds little of it, while a white one raises all three
    // channels.
    drivetrain->gear = drivetrain->firstReverse;
    EXPECT_GT(LightBehind().b, driving.b + 5);
}

TEST_F(NightTest, PopUpLampsFinishOpeningBeforeTheyClose) {
    Fit("Trueno");
    const auto lamps = car->Get<MovingCarLights>();
    // The angle still missing to the open pose: the whole travel when closed, and 0 when open.
    const auto shortOfOpen = [&] {
        return Angle(lamps->movingFrontLights->Rotation(), lamps->mflPosOpened->Rotation());
    };
    const float travel = shortOfOpen();
    ASSERT_GT(travel, 20);

    // The first flag alone leaves the lamps closed; they start to rise when the second is set too.
    driver->SetCarLight(true, false, false);
    Drive(0.3f);
    EXPECT_EQ(lamps->mode, MovingCarLights::Mode::Closed);
    driver->SetCarLight(true, true, false);
    Drive(0.5f);
    // Half the travel in half a second means that a full movement takes about one second.
    EXPECT_NEAR(shortOfOpen(), travel / 2, 2);
    // The order to close comes halfway up. The lamps still need the other 0.5 s to reach Open, and
    // only then go down, which the 1.1 s below covers.
    driver->SetCarLight(false, false, false);
    EXPECT_NEAR(DriveUntil(2, [&] { return lamps->mode == MovingCarLights::Mode::Open; }), 0.5f, 0.06f);
    EXPECT_NEAR(shortOfOpen(), 0, 0.1f);
    Drive(1.1f);
    EXPECT_NEAR(shortOfOpen(), travel, 0.1f);
}

TEST_F(NightTest, AnotherPlayersCarLeavesTheDashboardLit) {
    Fit("Uaz");
    driver->SwitchLight();
    const auto other = Instantiate("Uaz")->Get<AxisCarController>();
    // Both flags are set before Init, so that it already runs as another player's car.
    other->online = other->netshadow = true;
    other->Init();
    // Read from the first car after the second one's Init, which would show here if it had reset a
    // material that both use.
    EXPECT_EQ(driver->lightMaterials.at(0)->GetFloat("_EmissionLM"), 1);
}

}  // namespace
}  // namespace marvek
