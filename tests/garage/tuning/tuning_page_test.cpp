/*
 * Drives the garage's tuning page by taps, checks the stores, the purse and the car afterwards,
 * and measures the page's markers on several screens. TuningPageTest fills the stores in its
 * constructor, before a test opens the garage, and OpenPage then adds the stage and stars that the
 * test needs. To prove that a choice was kept, a test restarts the game or loads the driving
 * scene, so that the car is built again. TuningMarkersTest repeats one check from two sides of the
 * car, once for each pairing of screen size and language.
 */
#include "engine/assets/template.h"
#include "engine/core/clock.h"
#include "engine/device/display.h"
#include "engine/ui/placement.h"
#include "garage/bonuses/ad_bonus.h"
#include "garage/garage_test.h"
#include "garage/tuning/garage_upgrades.h"
#include "garage/tuning/upgrade_point.h"
#include "garage/tuning/workshop.h"
#include "webservice/local_user_r.h"

namespace marvek {
namespace {

using testing::HasSubstr;

class TuningPageTest : public GarageTest {
protected:
    // These values must be in the stores before OpenGarage() runs. The language is fixed because
    // the tests compare English texts such as "Installed".
    TuningPageTest() {
        PlainStore().SetString("Lang", "EN");
        ProtectedStore().SetInt("helpers", 0);
        ProtectedStore().SetString("CarName", "Vaz2106");
        ProtectedStore().SetFloat("stime", 9000);
        ProtectedStore().SetBool("P0", true);
    }

    void OpenPage(float stage, int stars) {
        ProtectedStore().SetFloat("sa1", stage);
        OpenGarage();
        // UpdateR takes a change and not a total, so the difference is passed: with 20 wanted and
        // 3 held it adds 17, and the test starts from 20 whatever was there.
        LocalUserR::UpdateR(stars - LocalUserR::GetR());
        Tap("btnTuning");
    }

    /// Turns the car until no other marker covers this one.
    void TapMarker(const std::string& place) {
        // At most 20 drags, so a marker that never becomes active ends in a failed check below and
        // not in an endless loop.
        for (int i = 0; i < 20 && !Find("icon" + place)->Parent()->Get<UpgradePoint>()->active; ++i) {
            game.Run("drag upPtsParent 60 0\nwait 2");
        }
        Tap("icon" + place);
        // A fatal assertion in a helper returns from the helper alone; the test that called it
        // goes on with its next line.
        ASSERT_EQ(Shop().current_point, place);
    }

    // These helpers look the object up at each call, so they can be used again after a restart or
    // a scene load has replaced it.
    static GarageUpgrades& Shop() { return *Find<GarageUpgrades>("garageUpgrades"); }
    static Upgradable& Car() { return *Find<Upgradable>("Upgradable"); }
    static std::string Status(const std::string& code) { return TextOf(code + "Btn/Texts/Footer/Status"); }
};

TEST_F(TuningPageTest, WhatIsBoughtAndSetByTapsIsThereAfterARestartAndOnTheTrack) {
    OpenPage(350, 20);
    TapMarker("Intake");
    EXPECT_THAT(TextOf("turbo1Btn/Texts/Header"),
                HasSubstr("<color=red>329cc injectors</color>\n<color=red>or</color>"));
    // The tap is refused because neither of the parts named in red above is on the car.
    Tap("turbo1Btn");
    EXPECT_EQ(Status("turbo1"), "Cant install: need other autoparts");

    TapMarker("Xenon");
    Tap("xenon1Btn");  // for the last stage point
    EXPECT_EQ(TextOf("Purse/Stage/Text"), "0");
    EXPECT_EQ(LocalUserR::GetR(), 20);
    // No stage points are left, so this part is paid for in stars: 20 before and 5 after, a price
    // of 15.
    Tap("xenon2Btn");
    EXPECT_EQ(TextOf("Purse/Stars/Text"), "5");
    // Fitting xenon2 took xenon1 off, but it stays bought and can go back at no cost.
    EXPECT_EQ(Status("xenon1"), "Install free");
    // A tap on a fitted part takes it off and the next tap fits it again; the stars stay at 5, so
    // a part is paid for once.
    Tap("xenon2Btn");
    EXPECT_EQ(Car().InstalledCount(), 0);
    Tap("xenon2Btn");
    EXPECT_EQ(LocalUserR::GetR(), 5);

    TapMarker("Wheel");
    Tap("stampedBtn");
    EXPECT_EQ(Status("stamped"), "Installed");
    // The two drags set the wheel offset and the rear height, which are expected after the restart
    // as 0.09 and -0.05.
    game.Run("drag Offset/Slider 200 0");
    TapMarker("Suspension");
    game.Run("drag Rear/Slider -200 0");

    // The restart drops all that lives in memory, so what the car shows on the track can come from
    // the stores alone.
    game.Restart();
    game.Load("polygon");
    game.Wait(0.5);
    // One entry only: turbo1 was refused and xenon1 gave way to xenon2.
    EXPECT_EQ(Car().GetUpgradesList(), "\nXenon 8000 color");
    EXPECT_EQ(Car().installed_wheel_name, "stamped");
    EXPECT_FLOAT_EQ(Car().last_et, 0.09f);
    EXPECT_FLOAT_EQ(Car().last_rear_sh, -0.05f);
}

TEST_F(TuningPageTest, WheelsNeedAPointToSpareAndThePoorAreToldOfTheStars) {
    OpenPage(50, 0);
    // Counted on the first opening, to show at the end that opening the page again does not pile a
    // second set of markers on the first.
    const std::size_t markers = Shop().points.size();
    TapMarker("Wheel");
    Tap("steelBtn");
    EXPECT_EQ(Hub().mode, GarageMode::ModalMessage);
    EXPECT_EQ(Car().installed_wheel_name, "classic");

    Tap("btnBack");
    Tap("btnTuning");
    EXPECT_EQ(Shop().points.size(), markers);
}

TEST_F(TuningPageTest, TheServiceBayFitsForNothingWhileTheCarStandsInIt) {
    OpenGarage();
    game.Load("polygon");
    game.Wait(0.5);
    Object& car = Car().Car();
    // The bay is placed at the car's own position and rotation, so the car stands in it from the
    // start; the wait gives the bay time to notice.
    Instantiate("Driving/ServiceBay", car.Position(), car.Rotation());
    game.Wait(0.5);
    Tap("muffler1Btn");
    EXPECT_EQ(TextOf("muffler1Btn/Texts/State"), "installed");
    EXPECT_EQ(ProtectedStore().GetInt("Vaz2106_DynoMaxPower"), -1);

    // Twenty units ahead takes the car out of the bay, and the window has to go without a tap.
    car.SetPosition(car.Position() + car.Forward() * 20.0f);
    game.Wait(0.5);
    EXPECT_FALSE(Find("wndUpgrades"));
}

TEST_F(TuningPageTest, ABonusIsANewPartAndIsReadyAgainThreeHoursLaterAcrossMidnight) {
    // The hour is turned into seconds and may pass 24: 23 gives 82800, and 26 gives 93600, which
    // is two o'clock on the next day.
    const auto setHour = [](int hour) { Clock::Shared().calendarStart = hour * 3600; };
    OpenGarage();
    const Object& row = Spawn(R"({"components": {"BtnBonusCheck": {"btn_bonus": "Take", "lb_not_ready": "Wait"}},
                                  "children": [{"name": "Take"}, {"name": "Wait"}]})");
    EXPECT_TRUE(Find("Take"));

    setHour(23);
    Upgrade& last = *FindPart(Car().Owner(), "navi");
    // Every part except navi is marked as installed, which leaves the bonus a single new part to
    // give and makes the result certain.
    for (const Ref<Upgrade>& part : PartsUnder(Car().Owner())) part->installed = part.Pointer() != &last;
    Find<AdBonus>("AdBonus")->ActivateBonus(0);
    EXPECT_TRUE(Car().IsInstalled("navi"));
    // The bonus is taken at 23. At 25 two hours have passed and it must wait; at 26 exactly three
    // have passed and it is ready, so the limit itself counts as ready.
    for (const auto& [hour, ready] : {std::pair{23, false}, {25, false}, {26, true}}) {
        setHour(hour);
        row.Get<BtnBonusCheck>()->CheckBonusIsEnabled();
        EXPECT_EQ(bool(Find("Take")), ready) << hour;
        EXPECT_NE(bool(Find("Wait")), ready);
    }
}

/// The markers of the car that a new player is given, as they show on opening the page and from the other side.
class TuningMarkersTest : public GarageOnScreenTest {
protected:
    static constexpr float kRounding = 0.01f;  ///< pixels

    /// The disc with its caption, in pixels.
    static Rect Footprint(const UpgradePoint& marker) {
        const Rect disc = marker.Get<UiRect>()->ScreenRect();
        const Rect caption = marker.textBack->Get<UiRect>()->ScreenRect();
        // The smallest box around both: a disc from (100, 100) to (140, 140) and a caption from
        // (90, 130) to (150, 150) give position (90, 100) and size (60, 50).
        const Vec2 low = glm::min(disc.position, caption.position);
        return {low, glm::max(disc.Max(), caption.Max()) - low};
    }

    /// Every marker is bright, on the screen and clear of the others, and a tap on it opens its own parts.
    void ExpectEachMarkerApartAndTappable(std::string_view view) {
        const std::vector<Ref<UpgradePoint>> markers = Find<GarageUpgrades>("garageUpgrades")->points;
        // Without a lower bound an empty list would pass both loops below unchecked.
        ASSERT_GE(markers.size(), 10u);
        const Rect screen{{}, ScreenSize()};
        for (std::size_t i = 0; i < markers.size(); ++i) {
            const UpgradePoint& marker = *markers[i];
            const std::string& place = marker.point->Name();
            EXPECT_TRUE(marker.active) << place << " fades " << view;
            // Cutting the box to the screen changes its size only if some of it lies outside, so
            // equal sizes mean that the marker is shown whole.
            const Rect shown = Intersection(Footprint(marker), screen);
            EXPECT_LT(glm::distance(shown.size, Footprint(marker).size), kRounding) << place << " is cut off " << view;
            // Looking only at earlier markers compares each pair once and never a marker with
            // itself.
            for (std::size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(HasArea(Intersection(Footprint(marker), Footprint(*markers[j]))))
                    << place << " lies over " << markers[j]->point->Name() << " " << view;
            }
        }
        // The taps wait until every marker has been measured, so no measurement depends on what a
        // tap changes.
        for (const Ref<UpgradePoint>& marker : markers) {
            const std::string place = marker->point->Name();
            if (place.starts_with("Plate")) continue;  // it leaves for the plate's page: the test taps it last
            Tap("icon" + place);
            EXPECT_EQ(Find<GarageUpgrades>("garageUpgrades")->current_point, place) << view;
        }
    }
};

TEST_P(TuningMarkersTest, EveryMarkerShowsApartAndOpensItsOwnParts) {
    OpenGarage();
    Tap("btnTuning");
    ExpectEachMarkerApartAndTappable("on opening");
    game.Run("drag upPtsParent 400 0\nwait 3");
    ExpectEachMarkerApartAndTappable("from the other side");
    // This tap comes last because it leaves the page on which the helper finds its markers.
    Tap("iconPlateRear");
    game.Run("expect garage.mode == 41 within 3");
}

using Size = GarageOnScreenTest::Size;

// Three sizes by two languages make six runs. The language matters because the caption is part of
// the footprint, and its width follows its text.
INSTANTIATE_TEST_SUITE_P(AllScreens, TuningMarkersTest,
                         testing::Combine(testing::Values(Size{1024, 768}, Size{1280, 720}, Size{2560, 1080}),
                                          testing::Values("EN", "RU")),
                         TuningMarkersTest::Name);

}  // namespace
}  // namespace marvek
