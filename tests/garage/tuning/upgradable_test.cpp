/*
 * Checks which parts, wheels and springs a car ends up with, and also the texts that carry parts
 * between players, the scaling of a power curve and the stage worked out from stored values. A car
 * takes its parts and wheels from the store as it is loaded, so a test writes the store first and
 * then calls LoadCar. Later steps act on the Upgradable that LoadCar returns and read the result
 * from the axles, the drivetrain or the store.
 */
#include "engine/assets/template.h"
#include "engine/store/store.h"
#include "garage/tuning/workshop.h"
#include "garage/upgrades/effects/engine_effects.h"
#include "garage/upgrades/installed_parts.h"
#include "garage/upgrades/qor_exp.h"
#include "support/game_test.h"
#include "vehicle/simulation/drivetrain.h"

namespace marvek {
namespace {

class UpgradableTest : public GameTest {
protected:
    // The overrides are JSON for the template's components, and the doubled braces are how fmt
    // writes single ones. The old car is destroyed first, so a reference from an earlier call must
    // not be used after the next one. The frame lets the new car start before a test touches it.
    Upgradable& LoadCar(std::string_view overrides = "{}") {
        DestroyNow(car);
        car = Spawn(fmt::format(R"({{"template": "Vaz2106", "components": {}}})", overrides));
        game.Frame();
        return *Upgradable::Of(car);
    }

    Axles& CarAxles() const { return *car->Get<Axles>(); }
    Vec3 RearRight() const { return car->FindChild("WheelRR")->LocalPosition(); }

    Ref<Object> car;
    Store& store = ProtectedStore();
};

TEST_F(UpgradableTest, TheLaterOfAKindStaysAndAPartTakesItsDependantsOff) {
    for (const char* code : {"muffler1", "muffler2", "carb1", "carb2", "shifter"})
        store.SetInt(fmt::format("Vaz2106_{}", code), 1);
    Upgradable& u = LoadCar();
    // muffler1 and muffler2 are of one kind, so only the later stays on although both are stored
    // as 1.
    EXPECT_EQ(U5::EncodeUpgrades(u), ",carb1,carb2,muffler2,shifter");
    EXPECT_FALSE(u.IsInstalled("muffler1"));

    u.InstallUpgrade(PartOf(u, "shifter"), false);
    EXPECT_FLOAT_EQ(car->Get<Drivetrain>()->shiftTime, 0.1f) << "twice is once";

    // The injector takes both carburettor parts off, yet carb2 still counts as owned: being fitted
    // and being owned are separate states.
    u.InstallUpgrade(PartOf(u, "injector"), false);
    EXPECT_EQ(U5::EncodeUpgrades(u), ",injector,muffler2,shifter");
    EXPECT_TRUE(u.HasPart(*FindPart(u.Owner(), "carb2")));
}

TEST_F(UpgradableTest, APeersTextsTouchOnlyPartsAndNeverTheStore) {
    Upgradable& u = LoadCar();
    // Compared again at the end: parts set from a peer's text must not add keys to this player's
    // store.
    const std::size_t keys = store.All().size();
    // One real part among an unknown name, an empty entry and two paths that lead to other
    // objects; only the real part may be fitted.
    U5::DecodeUpgrades(",cone_air_filter,nothing,,muffler1/Sound,../Body", u);
    EXPECT_EQ(U5::EncodeUpgradable(u), "BAAAAAAAAAAAAAAAA");

    U5::DecodeUpgradable("Aя", u);  // what is no value has all its bits set
    // The earlier text had fitted this part, so decoding also takes parts off and does not only
    // add them.
    EXPECT_FALSE(FindPart(u.Owner(), "cone_air_filter")->installed);
    EXPECT_TRUE(FindPart(u.Owner(), "navi")->installed);
    EXPECT_FALSE(FindPart(u.Owner(), "pauk")->installed);
    EXPECT_EQ(store.All().size(), keys);
}

TEST_F(UpgradableTest, EachAxleGetsItsOwnSpringsBack) {
    Upgradable& u = LoadCar(R"({"Axles": {"rearAxle": {"suspensionRate": 31000}}})");
    u.InstallUpgrade(PartOf(u, "suspension2"), false);
    u.UnistallUpgrade(PartOf(u, "suspension2"), false);
    EXPECT_EQ(CarAxles().rearAxle.leftWheel->suspensionRate, 31000);
    // The front axle was not given 31000, so finding it there would mean that one axle's springs
    // had been put back on both.
    EXPECT_NE(CarAxles().frontAxle.leftWheel->suspensionRate, 31000);
}

TEST_F(UpgradableTest, OversizeWheelsLiftOrSpaceTheCarUntilTheNextSet) {
    // A further axle, as a lorry has, takes the room that each of the two sets asks for.
    Upgradable& u = LoadCar(R"({"Axles": {"otherAxles": [{"suspensionTravel": 0.2}]}})");
    const float travel = CarAxles().rearAxle.suspensionTravel;
    const Vec3 place = RearRight();
    // 0.3344 + 0.05 - 0.30975 gives a lift of 0.07465.
    const float lift = 0.38f * 0.88f + 0.05f - 0.295f * 1.05f;

    // Fitting the same set twice must lift the rear axle only once, while the further axle goes
    // from 0.2 to about 0.3493.
    for (int i = 0; i < 2; ++i) u.InstallWheels("mud", false, false);
    EXPECT_NEAR(CarAxles().rearAxle.suspensionTravel, travel + lift, 1e-5f);
    EXPECT_NEAR(CarAxles().otherAxles[0].suspensionTravel, 0.2f + 2 * lift, 1e-5f);
    // With the second argument true the same set moves the wheels outwards by 0.24, and the added
    // travel is taken back, both shares of it on the further axle.
    u.InstallWheels("mud", true, false);
    EXPECT_NEAR(CarAxles().rearAxle.suspensionTravel, travel, 1e-5f);
    EXPECT_NEAR(CarAxles().otherAxles[0].suspensionTravel, 0.2f, 1e-5f);
    EXPECT_TRUE(Near(RearRight(), place + kRight * 0.24f));

    u.InstallWheels("dish", true, true);
    EXPECT_TRUE(Near(RearRight(), place));
    EXPECT_EQ(CarAxles().rearAxle.leftWheel->model->Name(), "dish_2");
    EXPECT_TRUE(u.WheelsInstalled("mud"));

    // Each call starts from the car's own place, so the offset ends at 0.05 and not at 0.07. The
    // NAN leaves the rear height at the earlier 0.01.
    u.ApplySettings(0.02f, 0, 0.01f);
    u.ApplySettings(0.05f, 0, NAN);
    EXPECT_TRUE(Near(RearRight(), place + Vec3(0.05f, -0.01f, 0)));
}

TEST_F(UpgradableTest, AFactoryCarIsStockAndAnUnknownSetIsTheCarsOwn) {
    store.SetString("Vaz2106_wheels", "star");
    store.SetInt("Vaz2106_shifter", 1);
    store.SetBool("FactoryMode", true);
    EXPECT_EQ(LoadCar().installed_wheel_name, "classic");
    EXPECT_EQ(Upgradable::Of(car)->InstalledCount(), 0);
    // Factory mode passes over the stored choice but must not overwrite it.
    EXPECT_EQ(store.GetString("Vaz2106_wheels"), "star");

    store.SetBool("FactoryMode", false);
    store.SetBool("isOnline", true);  // but no room has spawned it
    store.SetString("Vaz2106_wheels", "../Vaz2106");
    EXPECT_EQ(LoadCar().installed_wheel_name, "classic");
}

TEST(PowerCurve, APointOnABreakGetsTheFactorsOfBothSides) {
    Vec2 curve[] = {{1000, 100}, {2000, 100}, {4000, 100}};
    const Vec3 factors[] = {{1, 1, 0}, {1, 2, 50}, {2, 2, 100}};
    // The third factor is a percentage of the curve's last x, so the breaks lie at 0, 2000 and
    // 4000. The point at 1000 is halfway to the second break and gets 1.5 times its height. The
    // point at 2000 belongs to both stretches and is doubled twice, to 400. The point at 4000 is
    // doubled once in x and in y.
    ScalePowerCurve(curve, factors, true);
    EXPECT_THAT(curve, testing::ElementsAre(Vec2(1000, 150), Vec2(2000, 400), Vec2(8000, 200)));
}

TEST_F(UpgradableTest, TheStageIsCappedByTimeAndByPlacesSeen) {
    const struct {
        float score, seconds;
        bool travelled;
        int stage;
    } cases[] = {{1000, 10, true, 150},
                 {1000, 999, false, 0},
                 {2.5f, 999, true, 2},
                 {NAN, 999, true, 0},
                 {1e30f, 1e30f, true, 5000}};
    // Ten seconds allow 150 of a score of 1000, 2.5 is cut to 2, and 1e30 stops at 5000. NAN and
    // huge values must be dealt with before the conversion to int, which C++ leaves undefined for
    // them.
    for (const auto& given : cases) {
        store.SetFloat("sa1", given.score);
        store.SetFloat("stime", given.seconds);
        store.SetBool("P3", given.travelled);
        EXPECT_EQ(CreateObject("QorExp").Add<QorExp>().GetExp(), given.stage) << given.score;
    }
}

}  // namespace
}  // namespace marvek
