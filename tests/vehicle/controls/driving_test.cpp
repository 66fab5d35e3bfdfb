/*
 * Drives the car through the on-screen controls and through keys, and checks what arrives at the
 * car and its drivetrain. The parameterised suite boots the game once for each of the six schemes,
 * holds the throttle, shifts up where the box is manual, and then steers until the car has made a
 * right angle. The remaining tests pick a scheme with Begin and look at a single control. Touches
 * and keys stay down until they are lifted, so a later step acts on whatever an earlier one still
 * holds.
 */
#include "controls_test.h"
#include "engine/core/clock.h"
#include "engine/device/device.h"
#include "engine/scene/describe.h"

namespace marvek {

COMPONENT(ControlsHost) {}

namespace {

// These are indexes into kCells as well as gear numbers. Gear 0 lies below neutral, so first gear
// is 2.
constexpr int kNeutral = 1, kFirst = 2;

/// The middle of each gear's cell on the H-shifter.
constexpr Vec2 kCells[] = {{0.85f, 0.15f}, {0.5f, 0.5f},  {0.15f, 0.85f}, {0.15f, 0.15f},
                           {0.5f, 0.85f},  {0.5f, 0.15f}, {0.85f, 0.85f}};

// Makes HandCues attachable to an object, so that a test can read the cue times without a working
// pair of arms.
class CuedHands : public Component, public HandCues {};
COMPONENT(CuedHands) {}

class EveryScheme : public ControlsTest, public testing::WithParamInterface<int> {
protected:
    /// On the test track, in the game as it boots.
    void SetUp() override {
        // Stored before the game starts, so that the scheme is already chosen when the controls
        // come up.
        ProtectedStore().SetInt("ActiveSchemeIndex", GetParam());
        game.Run("start\nwait 1\nload polygon\nwait 2");
        control = Find<Control>("Control");
        car = control->ax;
        // The strip is too narrow for a bend; the apron behind it is not.
        car->Owner().SetPosition({-20, car->Owner().Position().y, -174});
        // Only x and z were changed, so the car keeps its height; this second lets it come to rest
        // at the new place.
        game.Wait(1);
    }

    bool Shows(std::string_view name) { return Handler(name).active; }

    // Uses whichever shifter the scheme shows and does nothing if it shows neither. The lever has
    // to start in the cell of the current gear, and the gear must be below 6, the last index of
    // kCells.
    void ShiftUpByTouch() {
        const int gear = control->dt->gear;
        if (Shows("imGearbox")) MoveLever(kCells[gear], kCells[gear + 1]);
        if (Shows("imGearUp")) Tap(game, Element("imGearUp"));
    }

    /// With the throttle held.
    void ReachSixty(const std::function<void()>& shiftUp) {
        const Drivetrain& box = *control->dt;
        // A hundred waits of a quarter second allow 25 seconds of game time.
        for (int i = 0; i < 100 && car->veloKmh < 60; ++i) {
            // Neutral is left at once, but any other gear is held until 85% of the maximum: with a
            // limit of 6000 rpm the shift comes above 5100. A shift under way is not asked for
            // again.
            if (!box.automatic && !box.changingGear && (box.gear == kNeutral || box.rpm > 0.85f * box.maxRPM))
                shiftUp();
            game.Wait(0.25);
        }
        ASSERT_GE(car->veloKmh, 60);
    }

    /// A right angle to the right, on its wheels and still at speed.
    void ExpectBend() {
        const Object& body = car->Owner();
        // A forward x above 0.99 puts the nose within about 8 degrees of the x axis, and an up y
        // above 0.95 means a lean of less than about 18 degrees.
        EXPECT_TRUE(game.WaitUntil([&] { return body.Forward().x > 0.99f; }, 10));
        EXPECT_GT(body.Up().y, 0.95f);
        EXPECT_GT(car->veloKmh, 30);
    }
};

TEST_P(EveryScheme, GetsTheCarToSixtyAndRoundABendByTouch) {
    // Schemes 0, 3 and 4 shift by themselves; in 1, 2 and 5 ReachSixty has to call the shift.
    EXPECT_EQ(control->dt->automatic, GetParam() == 0 || GetParam() == 3 || GetParam() == 4);
    Press(game, Element("imAccelerator"));
    ReachSixty([&] { ShiftUpByTouch(); });

    if (Shows("imRule")) TurnWheel(60, 140);
    if (Shows("imRight")) Press(game, Element("imRight"));
    // Posted once and not repeated, so the tilt has to hold for as long as ExpectBend waits.
    if (Shows("imTilt")) Input::Get().Post(TiltEvent{0.2f});
    ExpectBend();
}

TEST_P(EveryScheme, GetsTheCarToSixtyAndRoundABendByKeys) {
    game.Run("key W down");
    ReachSixty([&] { Strike("Up"); });
    game.Run("key D down");
    ExpectBend();
    game.Run("key D up\nwait 2");
    EXPECT_NEAR(car->steering, 0, 0.01f);
}

// Range leaves out its end, so the schemes are 0 to 5.
INSTANTIATE_TEST_SUITE_P(Controls, EveryScheme, testing::Range(0, 6));

TEST_F(ControlsTest, TheWheelFollowsAThumbWhereverItIsGrabbedAndThenTheCar) {
    Begin(kWheelAuto);
    // The wheel must turn by the difference, not jump to the thumb: from -90 to -135 gives -45.
    // The pair 150 to 240 crosses the bottom and -40 to 40 the top, hence the tolerance of 8
    // degrees.
    for (const auto& [from, to] : {std::pair(0, 90), {90, 100}, {-90, -135}, {150, 240}, {-40, 40}}) {
        TurnWheel(from, to);
        // The move that crosses the top or the bottom is lost.
        EXPECT_NEAR(Handler("imRule").wheelAngle, to - from, 8) << from;
        EXPECT_FLOAT_EQ(car->si, Handler("imRule").wheelAngle / control->max_rule_angle);
        Touch(FingerPhase::Up, OnRim(to));
        // The steering input drops to zero with the touch itself, before a frame has passed, while
        // the drawn wheel gets two seconds to come back.
        EXPECT_EQ(car->si, 0);
        game.Wait(2);
        EXPECT_NEAR(Handler("imRule").wheelAngle, 0, 0.5f);
    }
    // Far past the lock, so the input stops at -1.
    TurnWheel(0, -700);
    EXPECT_EQ(car->si, -1);
}

/// Half as large again as the screen that the controls are laid out for.
class ControlsOnALargeScreen : public ControlsTest {
protected:
    ControlsOnALargeScreen() : ControlsTest({.width = 1920, .height = 1080}) {}
};

TEST_F(ControlsOnALargeScreen, TheWheelTakesALongerThumbForTheSameTurn) {
    Begin(kWheelAuto);
    for (const auto& [from, to] : {std::pair(0, 90), {0, -120}}) {
        TurnWheel(from, to);
        // A 90 degree move of the thumb turns the wheel by 60, and -120 by -80.
        EXPECT_NEAR(Handler("imRule").wheelAngle, (to - from) / 1.5f, 6) << from;
        Touch(FingerPhase::Up, OnRim(to));
        game.Wait(2);
    }
}

TEST_F(ControlsTest, TheLightsButtonShowsWhichLightsAreOn) {
    Begin(kButtonsAuto);
    const UiImage& button = *Element("imLight").Get<UiImage>();
    EXPECT_EQ(button.sprite, Load<Sprite>("Driving/Controls/Light"));
    // The fourth tap closes the circle and brings back the sprite that was checked before the
    // first.
    for (const char* shown : {"LightSide", "LightLow", "LightHigh", "Light"}) {
        Tap(game, Element("imLight"));
        game.Wait(0.1);
        EXPECT_EQ(button.sprite, Load<Sprite>(fmt::format("Driving/Controls/{}", shown))) << car->lightMode;
    }
}

TEST_F(ControlsTest, TheLeverIsGrabbedOnlyWhereItStandsAndAKeyShiftFreesIt) {
    Begin(kTiltShifter);
    const Drivetrain& box = *control->dt;
    ASSERT_EQ(box.gear, kNeutral);
    // The first move begins in a cell where the lever does not stand, and the second leaves
    // neutral but ends between the gears, so neither may ask for a gear.
    MoveLever(kCells[3], kCells[kFirst]);
    MoveLever(kCells[kNeutral], {0.2f, 0.5f});
    EXPECT_EQ(car->NewGear, AxisCarController::kNoGear);
    EXPECT_EQ(Device::Get().hapticTaps, 2);

    for (const int gear : {0, 6, 5, 4, 3, kFirst}) {
        // Starts from the gear that the box reports, since the lever can be taken only there; the
        // second that follows lets the shift finish.
        MoveLever(kCells[box.gear], kCells[gear]);
        game.Wait(1);
        ASSERT_EQ(box.gear, gear);
        EXPECT_LT(Distance(On("imGearbox/imGearboxHandle", Vec2(0.5f)), On("imGearbox", kCells[gear])), 12);
    }

    Strike("Up");
    game.Wait(2);
    EXPECT_EQ(box.gear, kFirst + 1);
}

TEST_F(ControlsTest, WhatIsHeldReachesTheWheelsAndIsLetGoWhenItsElementGoes) {
    const std::function<void()> waysToGo[] = {
        [&] { control->Evacuate(); },
        [&] { control->SetAllCEActiveToFalse(); },
        [&] { control->ShowElementsFor(U5C::ceTypeToControl::cttMan); },
        [&] { control->Activate(false); },
    };
    // Adds six inputs that count one each, so 6 means all are held and 0 that none is. The
    // handbrake is read from the last wheel, which shows that it got as far as the axles.
    const auto held = [&] {
        return car->throttle_pedal + car->brake_pedal + car->left_pressed + car->right_pressed + car->start_engine +
               car->axles->allWheels.back()->handbrake;
    };
    for (const auto& go : waysToGo) {
        Begin(kButtonsAuto);
        const auto names = {"imAccelerator", "imBrake", "imLeft", "imRight", "imIgnition", "imHandbrake"};
        for (const char* name : names) Press(game, Element(name));
        game.Wait(0.1);
        EXPECT_EQ(held(), 6);
        go();
        game.Wait(0.1);
        // The fingers are still down here; they are lifted afterwards so that the next round
        // begins with none on the screen.
        EXPECT_EQ(held(), 0);
        for (const char* name : names) Release(game, Element(name));
    }

    Begin(kWheelAuto);
    game.Run("key W down\nkey S down\nkey A down\nkey D down\nkey E down\nkey Space down\nwait 0.1");
    EXPECT_EQ(held(), 6);
    // The six keys stay down throughout. After R none of them reaches the car, and after Escape
    // all do again without a new press.
    Strike("R");
    EXPECT_EQ(held(), 0);
    Strike("Escape");
    EXPECT_EQ(held(), 6);
}

TEST_F(ControlsTest, TheHandRestsOnAHeldIgnitionKey) {
    Begin(kButtonsAuto);
    car->Hands = CreateObject("Hands", car->Owner());
    const CuedHands& hands = car->Hands->Add<CuedHands>();
    // Called after the hands have been attached, so that the controls can find them.
    control->LoadElementsForGame();
    Press(game, Element("imIgnition"));
    game.Wait(0.1);
    for (int frame = 0; frame < 30; ++frame) {
        game.Frame();
        // The cue time must stay 0.2 s behind the clock in each of the 30 frames, so it has to be
        // renewed for as long as the key is held.
        ASSERT_NEAR(Time::SinceSceneLoad() - hands.rhandDownStarterTime, 0.2f, 0.025f);
    }
}

}  // namespace
}  // namespace marvek
