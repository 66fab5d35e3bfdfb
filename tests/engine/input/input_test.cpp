/*
 * Checks how posted keys, touches, text and tilt turn into the state the game reads. Events wait
 * in the shared Input until a game frame takes them in, so each test posts, runs a frame and then
 * looks. Pressed, released and finger movement describe that one frame, which makes the number of
 * frames between steps part of what is tested.
 */
#include "engine/input/input.h"

#include "engine/scene/describe.h"
#include "support/game_test.h"

namespace marvek {
namespace {

// Stands for whatever part of the game puts an action set in use; the set stops applying when its
// object is inactive.
class ActionUser : public Component {};
COMPONENT(ActionUser) {}

class InputTest : public GameTest {
protected:
    // Posts the keys and runs one frame, so a check right after it sees the frame in which they
    // changed.
    void Keys(std::initializer_list<const char*> names, bool down) {
        for (const char* name : names) input.PostKey(name, down);
        game.Frame();
    }

    Input& input = Input::Get();
};

TEST_F(InputTest, APressShorterThanAFrameLastsOne) {
    // The four events spread over three frames: finger down, then finger up with key down, then
    // key up. An event that would hide an earlier one waits a frame, and those behind it wait too,
    // which is why the key press shows only in the second.
    for (const FingerPhase phase : {FingerPhase::Down, FingerPhase::Up}) input.Post(FingerEvent{1, phase, {5, 5}});
    for (const bool down : {true, false}) input.PostKey("B", down);

    game.Frame();
    EXPECT_EQ(input.Fingers().at(0).phase, FingerPhase::Down);
    game.Frame();
    EXPECT_EQ(input.Fingers().at(0).phase, FingerPhase::Up);
    EXPECT_TRUE(input.Key("b").pressed);
    game.Frame();
    EXPECT_TRUE(input.Fingers().empty());
    EXPECT_TRUE(input.Key("B").released);
}

TEST_F(InputTest, EachFingerSumsItsOwnMovement) {
    input.Post(FingerEvent{1, FingerPhase::Down, {10, 10}});
    input.Post(FingerEvent{2, FingerPhase::Down, {90, 90}});
    game.Frame();
    input.Post(FingerEvent{2, FingerPhase::Move, {95, 90}});
    input.Post(FingerEvent{2, FingerPhase::Move, {97, 80}});
    game.Frame();
    EXPECT_EQ(input.Fingers().at(0).delta, Vec2(0, 0));
    // From (90, 90) by way of (95, 90) to (97, 80): both moves of the frame add up to (7, -10).
    EXPECT_EQ(input.Fingers().at(1).delta, Vec2(7, -10));
    game.Frame();
    EXPECT_EQ(input.Fingers().at(1).delta, Vec2(0, 0));
}

TEST_F(InputTest, TheActionSetInUseTakesItsKeysUnlessAltIsHeld) {
    Object& controls = Spawn(R"({"name": "controls"})");
    ActionUser& user = controls.Add<ActionUser>();
    input.UseActions("driving", user);
    // The driving set uses W, so W is hidden as a plain key, while B belongs to no action of the
    // set and still reads as held.
    Keys({"W", "B"}, true);
    EXPECT_TRUE(input.Action("Throttle").pressed);
    EXPECT_FALSE(input.Action("WalkForward").held);
    EXPECT_FALSE(input.Key("W").held);
    EXPECT_TRUE(input.Key("B").held);

    Keys({"Left Alt"}, true);
    EXPECT_TRUE(input.Action("Throttle").released);
    EXPECT_TRUE(input.Key("W").held);

    // The set changes while Alt still holds it off. W has been down all along, so letting go of
    // Alt hands it to the walking set as held.
    input.UseActions("walking", user);
    Keys({"Left Alt"}, false);
    EXPECT_TRUE(input.Action("WalkForward").held);

    controls.SetActive(false);
    game.Frame();
    EXPECT_TRUE(input.Action("WalkForward").released);
    EXPECT_TRUE(input.Key("W").held);
}

TEST_F(InputTest, AKeyHeldThroughAChangeOfSetDoesNotPressItsNewAction) {
    ActionUser& user = Spawn(R"({"name": "controls"})").Add<ActionUser>();
    input.UseActions("driving", user);
    Keys({"F"}, true);
    ASSERT_TRUE(input.Action("GetOut").pressed);
    // F stays down across the change and is bound in both sets. Without this rule one press would
    // get the player out and straight back in.
    input.UseActions("walking", user);
    game.Frame();
    EXPECT_FALSE(input.Action("GetIn").pressed);
}

TEST_F(InputTest, ATextFieldKeepsEveryKeyFromTheGame) {
    Keys({"W"}, true);
    input.CaptureKeyboard(true);
    input.Post(TextEvent{"ы"});
    Keys({"Backspace", "Backspace", "Escape"}, true);
    EXPECT_EQ(input.RawAxis("Throttle"), 0);
    EXPECT_FALSE(input.Key("Escape").held);
    // One text and three key presses, with the second Backspace counted as a repeat. W, held since
    // before the capture, no longer moves the axis.
    ASSERT_EQ(input.Typing().size(), 4);
    EXPECT_EQ(input.Typing()[0].text, "ы");
    EXPECT_EQ(input.Typing()[2].key, "Backspace");

    // The key that closed the field goes on repeating, and must not leave the scene as well.
    input.CaptureKeyboard(false);
    Keys({"Escape"}, true);
    EXPECT_FALSE(input.Key("Escape").held);
}

TEST_F(InputTest, TiltFollowsTheSteeringKeysUntilASensorReports) {
    Keys({"Left"}, true);
    // The tilt builds up over time: after one frame it has barely left zero, and a second later it
    // is at -0.6. Once the sensor reports, its value wins although Left is still held.
    EXPECT_THAT(input.Tilt(), testing::AllOf(testing::Lt(0), testing::Gt(-0.1f)));
    game.Wait(1);
    EXPECT_FLOAT_EQ(input.Tilt(), -0.6f);
    input.Post(TiltEvent{0.25f});
    game.Frame();
    EXPECT_EQ(input.Tilt(), 0.25f);
}

TEST_F(InputTest, APauseLetsGoOfEverything) {
    input.Post(FingerEvent{1, FingerPhase::Down});
    Keys({"E"}, true);
    // No frame runs between pausing and resuming, so the release has to be remembered until the
    // next one.
    game.GetEngine().SetPaused(true);
    game.GetEngine().SetPaused(false);
    game.Frame();
    EXPECT_TRUE(input.Key("E").released);
    EXPECT_EQ(input.Fingers().at(0).phase, FingerPhase::Up);
}

TEST_F(InputTest, UnknownNamesAreErrors) {
    EXPECT_THROW(input.Axis("Rudder"), std::invalid_argument);
    // Any is refused as a key both in a direct lookup and in the bindings, where it is reported as
    // an error in the data.
    EXPECT_THROW(input.Key("Any"), std::invalid_argument);
    EXPECT_THROW(
        Bindings::FromJson(Json::Parse(R"({"axes": {}, "buttons": {"Go": ["Any"]}, "actionSets": {}})", "test")),
        DataError);
}

}  // namespace
}  // namespace marvek
