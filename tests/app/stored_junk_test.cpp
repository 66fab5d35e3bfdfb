// Whatever an older version or a bad disk has left in the player's stores, the game must come up.

#include <limits>

#include "engine/core/text.h"
#include "garage/garage_test.h"
#include "vehicle/controller/axis_car_controller.h"

namespace marvek {
namespace {

using Junk = std::vector<Store::Value>;

const Junk kWholeJunk = {std::numeric_limits<int>::min(), -2, std::numeric_limits<int>::max(), std::string("x")};
const Junk kRealJunk = {std::nanf(""), -std::numeric_limits<float>::infinity(), 3e38f, std::string("x")};
// Texts name files and objects, so "Cam" and the path are things that exist but are of the wrong kind.
const Junk kTextJunk = {std::string("../\xff\xd0{<b>%s"), std::string(), std::string("Effects/MirrorCamera"),
                        std::string("Cam")};
constexpr int kKindsOfJunk = 4;

struct Keys {
    Store& (*store)();
    const Junk& junk;
    std::string_view names;
};

const Keys kKeys[] = {
    // Options
    {ProtectedStore, kWholeJunk,
     "quality farclip mirror mirrorquality TrafficDensity TreeQuality detailLevel mincutdistance clouds reflections "
     "hands oldgarage small_elements ActiveThemeIndex ActiveSchemeIndex manIndex gamestyle ARate"},
    {ProtectedStore, kRealJunk, "volume steering opacity"},
    {PlainStore, kRealJunk, "DayTime"},
    {PlainStore, kTextJunk, "Lang"},
    // Progress
    {ProtectedStore, kWholeJunk, "SelCar Level FactoryMission offline_stars"},
    {ProtectedStore, kRealJunk, "sa1 stime result_100kmh"},
    {ProtectedStore, kTextJunk, "PlayerPoint username racer2_setup"},
    // The car
    {ProtectedStore, kWholeJunk, "Uaz_DynoMaxPower Uaz_DynoMaxTorqueRPM Uaz_LEDMode plate_Uaz_shape plate_Uaz_style"},
    {ProtectedStore, kRealJunk, "Uaz_et Uaz_front_sh Uaz_rear_sh"},
    {ProtectedStore, kTextJunk, "Uaz_wheels plate_Uaz_digits plate_Uaz_letter1 plate_Uaz_letters23 plate_Uaz_region"},
    {PlainStore, kTextJunk, "Uaz_body_material Uaz_body_type Uaz_body_Color"},
};

class StoredJunkTest : public GarageTest {
protected:
    StoredJunkTest() : GarageTest({.width = 320, .height = 180}) {}

    /// A fresh profile, but with the switches on behind which other keys are read.
    void NewPlayer() {
        game.Restart();
        PlainStore().DeleteAll();
        ProtectedStore().DeleteAll();
        PlainStore().SetInt("FirstControlSetup", 1);
        PlainStore().SetString("Uaz_body_material", "Metallic");
        ProtectedStore().SetInt("mirror", 1);
        ProtectedStore().SetInt("oldgarage", 1);
        ProtectedStore().SetBool("b_result_100mkh", true);
    }

    void ExpectMenu() {
        OpenGarage();
        EXPECT_EQ(Hub().mode, GarageMode::Menu);
        EXPECT_TRUE(Hub().trGUIMainMenu->Active());
    }

    void ExpectDrive() {
        game.Run(R"(tap btnPolygon
                    expect scene == "polygon" within 2
                    key W down
                    key A down
                    expect AxisCarController.veloKmh > 3 within 5
                    expect Uaz:position.y < 3
                    expect Uaz:position.y > -1)");
    }
};

TEST_F(StoredJunkTest, WithEveryKeySpoiltTheMenuShowsAndTheCarDrives) {
    for (int kind = 0; kind < kKindsOfJunk; ++kind) {
        SCOPED_TRACE(kind);
        NewPlayer();
        for (const Keys& keys : kKeys) {
            for (const std::string& name : Split(keys.names, ' ')) keys.store().Set(name, At(keys.junk, kind));
        }
        ExpectMenu();
        ExpectDrive();
    }
}

/// One key of the player's stores, with the junk that suits its kind.
struct SpoiltKey {
    const Keys* keys;
    std::string name;
};

std::vector<SpoiltKey> EachKey() {
    std::vector<SpoiltKey> all;
    for (const Keys& keys : kKeys) {
        for (const std::string& name : Split(keys.names, ' ')) all.push_back({&keys, name});
    }
    return all;
}

// Each key on its own, so that the keys run side by side.
class StoredJunkEachKeyTest : public StoredJunkTest, public testing::WithParamInterface<SpoiltKey> {};

// One spoilt key can hide another: a plate of no known shape never reads its letters.
TEST_P(StoredJunkEachKeyTest, LongEachKeySpoiltInTurn) {
    const auto& [keys, name] = GetParam();
    for (const int kind : {0, 2}) {
        SCOPED_TRACE(fmt::format("{}, junk {}", name, kind));
        NewPlayer();
        keys->store().Set(name, At(keys->junk, kind));
        EXPECT_NO_THROW(ExpectMenu(); ExpectDrive());
    }
}

INSTANTIATE_TEST_SUITE_P(, StoredJunkEachKeyTest, testing::ValuesIn(EachKey()),
                         [](const auto& test) { return test.param.name; });

TEST_F(StoredJunkTest, WithACarNameThatNamesNoCarTheMenuShowsAndTheTrackCanBeLeft) {
    for (const Store::Value& junk : kTextJunk) {
        NewPlayer();
        ProtectedStore().Set("CarName", junk);
        ExpectMenu();
        game.Run(R"(load polygon
                    wait 1
                    key Escape down
                    key Escape up
                    expect scene == "garage" within 2)");
    }
}

}  // namespace
}  // namespace marvek
