/*
 * Sets engine and speed values by hand and reads what the needles, texts and lit sectors make of
 * them. Fit builds a car and finds its board; Show writes the revs and the speed into the
 * drivetrain and runs the board once. The sector rows, the racing display and the info screen read
 * from the same car but have an OnFrame of their own, which the tests call after setting the
 * values.
 */
#include "engine/assets/template.h"
#include "engine/render/text/text_mesh.h"
#include "engine/store/store.h"
#include "vehicle/car_test.h"
#include "vehicle/gauges/displays.h"

namespace marvek {
namespace {

// Stands for a broken reading, at which needles must go to their rest and texts to 0.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

/// A generated car whose instruments are fed by hand: no frame runs, so the simulation leaves the values alone.
class GaugesTest : public CarTest {
protected:
    void Fit(const char* name) {
        SpawnFlatGround();
        Adopt(*Instantiate(name));
        // Gives the new parts a few frames to start before the board is looked up and fed.
        Drive(0.1f);
        driver->SetMeshes(true, true);
        board = car->GetInChildren<DashBoard>();
    }

    // Speed goes in as metres a second, though the dials are marked in km/h or mph.
    void Show(float rpm, float metresASecond) {
        drivetrain->rpm = rpm;
        drivetrain->velo = metresASecond;
        board->OnFrame();
    }

    // Brings the angle into the signed range, so that -28 is not read as 332.
    static float AngleOf(const Ref<Object>& needle) { return SignedAngle(needle->LocalEulerAngles().z); }

    // Counts by each part's own switch, so a hidden parent makes no difference.
    static int Showing(const std::vector<Ref<Object>>& row) {
        return static_cast<int>(std::ranges::count_if(row, [](const Ref<Object>& part) { return part->ActiveSelf(); }));
    }

    Ref<DashBoard> board;
};

TEST_F(GaugesTest, NeedlesFollowTheirSlopesAndStops) {
    Fit("Vesta");
    board->speedoMeterNeedleAngle = -100;
    board->speedoMeterFactor = 0.2f;  // which is raised to 0.5
    board->use_double_section_speedometer = true;
    board->second_section_speed_start = 72;
    board->speedoMeterFactor_first_section = 2;
    board->speedometer_arrow_speed_limit = 144;
    struct Case {
        float speed, angle;
        const char* digits;
    };
    // At 10 m/s, which is 36 km/h, the needle stands at -100 + 2 * 36 = -28. Backward speed counts
    // as positive: 72 km/h gives 44. Past 72 the slope is 0.5, so 108 adds 18 and gives 62. At 180
    // the needle stops where 144 puts it, at 80, but the digits go on.
    for (const Case& c : {Case{10, -28, "36"}, {-20, 44, "72"}, {30, 62, "108"}, {50, 80, "180"}, {kNaN, -100, "0"}}) {
        Show(0, c.speed);
        EXPECT_NEAR(AngleOf(board->speedoMeterNeedleOnBoard), c.angle, 0.01f) << c.speed;
        EXPECT_EQ(board->textMeshSpeed->Text(), c.digits);
    }

    // The needle rests at -125, stands upright at 3500 rpm and is stopped at 130.
    for (const auto& [rpm, angle] : {std::pair{3500.0f, 0.0f}, {20000, 130}, {kNaN, -125}}) {
        Show(rpm, 0);
        EXPECT_NEAR(AngleOf(board->tachoMeterNeedleOnBoard), angle, 0.01f) << rpm;
    }

    board->digitalSpeedoUnit = DashBoard::Unit::Mph;
    board->speedoMeterType = DashBoard::SpeedoMeterType::Wheel;
    // Started again so that the new unit is taken up.
    board->OnStart();
    drivetrain->wheelTireVelo = 10;
    Show(0, 30);
    // The wheels' 10 m/s make 22.4 mph, cut to 22. The 30 m/s of the car itself would read 67, so
    // this also shows which speed was used.
    EXPECT_EQ(board->textMeshSpeed->Text(), "22");
}

TEST_F(GaugesTest, GaugesThatTuningAddsMoveUntilTheyAreTakenOff) {
    Fit("Uaz");
    const Ref<Object> second = CreateObject("Second", *car), boost = CreateObject("Boost", *car);
    boost->SetLocalEulerAngles({20, 180, 0});
    board->tachoMeterNeedleOnBoard2 = second;
    board->RPMFactor2 = 0.5f;
    board->tachoMeterNeedleAngle2 = -90;
    board->boost_gauge_arrow = boost;
    board->boost_gauge_arrow_start = 10;
    board->boost_gauge_factor = 60;
    drivetrain->boost = 1.5f;
    Show(3000, 0);
    // 3000 rpm turns the needle by 150 degrees, from -90 to 60.
    EXPECT_NEAR(AngleOf(second), 60, 0.01f);
    // The boost arrow goes to 10 + 60 * 1.5 = 100 about z and keeps its other two angles.
    EXPECT_TRUE(Near(boost->LocalEulerAngles(), {20, 180, 100}, 0.01f));

    // One gauge goes by clearing the reference and the other by destroying the object; the board
    // has to get through its next frame in both cases.
    board->tachoMeterNeedleOnBoard2 = {};
    DestroyNow(boost);
    Show(1000, 0);
    // At 1000 rpm a needle still connected would have moved to -40.
    EXPECT_NEAR(AngleOf(second), 60, 0.01f);
}

TEST_F(GaugesTest, TheGearIsCountedFromNeutral) {
    Fit("Uaz");
    board->GearBoxPrefix = "D";
    drivetrain->neutral = 2;
    // Neutral is set to 2, so both gears below it read as reverse and gear 6 is the fourth forward
    // one.
    for (const auto& [gear, text] : {std::pair{0, "DR"}, {1, "DR"}, {2, "DH"}, {3, "D1"}, {6, "D4"}}) {
        drivetrain->gear = gear;
        Show(0, 0);
        EXPECT_EQ(board->textMeshGear->Text(), text);
    }
}

TEST_F(GaugesTest, UnitsAreWrittenInThePlayersLanguage) {
    for (const auto& [language, speed, other] : {std::tuple{"EN", "km/h", "км/ч"}, {"RU", "км/ч", "km/h"}}) {
        // Stored before the car is built, so that its labels are written in that language.
        PlainStore().SetString("Lang", language);
        Fit("Granta");
        std::vector<std::string> texts;
        // Inactive labels are searched as well, so a hidden one in the wrong language is found
        // too.
        for (const auto& mesh : car->GetAllInChildren<TextMesh>(Search::All)) texts.push_back(mesh->Text());
        EXPECT_THAT(texts, testing::Contains(speed)) << language;
        EXPECT_THAT(texts, testing::Not(testing::Contains(other))) << language;
        DestroyNow(*car);
    }
}

TEST_F(GaugesTest, SectorsLightWithRevsAndSpeedAndRowsMayBeUnequal) {
    Fit("CybertrackV5");  // 30 sectors each, to 10,000 rpm and 280 km/h
    const auto sectors = car->GetInChildren<DashboarAnimation>();
    struct Case {
        float rpm, kmh;
        int tacho, speedo;
    };
    // A tachometer sector covers 333 rpm and lights only when it is filled: 300 lights none, 400
    // one and 5100 fifteen. Values beyond the scale light all 30 and no more.
    for (const Case& c : {Case{300, 1, 0, 0}, {400, 3, 1, 1}, {5100, 98, 15, 11}, {20000, 400, 30, 30}}) {
        Show(c.rpm, c.kmh / kMpsToKmh);
        sectors->OnFrame();
        EXPECT_EQ(Showing(sectors->tacho_activeSectors), c.tacho);
        EXPECT_EQ(Showing(sectors->tacho_defaultSectors), 30 - c.tacho);
        EXPECT_EQ(Showing(sectors->speedo_activeSectors), c.speedo);
    }

    // Each dial now has one row of 3 and one of 30. The longer row must still be switched to its
    // end, whichever of the two it is.
    sectors->tacho_defaultSectors.resize(3);
    sectors->speedo_activeSectors.resize(3);
    Show(0, 0);
    sectors->OnFrame();
    EXPECT_EQ(Showing(sectors->tacho_activeSectors), 0);
    EXPECT_EQ(Showing(sectors->speedo_defaultSectors), 30);
}

TEST_F(GaugesTest, TheRacingDisplayFillsItsBarAndKeepsItsMarkerOnTheScale) {
    Fit("Vovova");  // 40 segments to 7,000 rpm
    const auto display = car->GetInChildren<QorDashboard>();
    display->min2 = 1000;
    display->max2 = 5000;
    drivetrain->boost = 0.5f;
    struct Case {
        float rpm;
        int segments;
        float marker;
        const char* text;
    };
    // A segment covers 175 rpm and lights as soon as it is begun, so 3000 rpm, or 17.1 segments,
    // lights 18. The marker runs from min2 to max2: 3000 lies halfway between 1000 and 5000, and
    // values outside are held at the ends. The text drops the fraction.
    for (const Case& c : {Case{0, 0, 0, "0"}, {3000, 18, 0.5f, "3000"}, {6998.5f, 40, 1, "6998"}, {kNaN, 0, 0, "0"}}) {
        drivetrain->rpm = c.rpm;
        display->OnFrame();
        EXPECT_EQ(Showing(display->tacho), c.segments);
        EXPECT_TRUE(Near(display->tacho_scale->Position(),
                         Lerp(display->tacho_scale_x0->Position(), display->tacho_scale_x1->Position(), c.marker)));
        // The marker also grows along the scale, from its normal width to one and a half times
        // that.
        EXPECT_NEAR(display->tacho_scale->LocalScale().x, 1 + c.marker / 2, 1e-4f);
        EXPECT_EQ(display->textMeshRPM->Text(), c.text);
    }
    EXPECT_EQ(display->textMeshBoost->Text(), "0.50");
}

TEST_F(GaugesTest, TheInfoScreenWarnsOfBoostButNeverOfThrottle) {
    Fit("Supra");
    const auto screen = car->GetInChildren<SkyInfoScreen>();
    drivetrain->actual_boost = 1.2f;
    driver->throttle = 1;
    screen->OnFrame();
    // A boost of 1.2 fills three quarters of the first gauge and turns it red, while full throttle
    // leaves the other two green.
    EXPECT_FLOAT_EQ(screen->g1->GetFloat("_Value"), 0.75f);
    EXPECT_EQ(screen->g1->MainColor(), screen->red);
    EXPECT_EQ(screen->g2->MainColor(), screen->green);
    EXPECT_EQ(screen->g3->MainColor(), screen->green);
    EXPECT_EQ(screen->t3->Text(), "100.00");
    EXPECT_EQ(screen->t6->Text(), "600.00");
}

}  // namespace
}  // namespace marvek
