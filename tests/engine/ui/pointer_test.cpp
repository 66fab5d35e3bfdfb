/*
 * Checks which element a finger's press belongs to, when letting go counts as a click, and what
 * refuses or cancels a press. The fixture shows a pedal and a wheel that log their events, and the
 * tests touch them through script commands or raw finger events. Logs keep growing within a test,
 * so most expectations include the words of earlier steps.
 */
#include "engine/ui/pointer.h"

#include "engine/input/input.h"
#include "engine/scene/describe.h"
#include "ui_test.h"

namespace marvek {
namespace {

using testing::HasSubstr;

// Each event adds one word and a space, so a full tap reads "down up click " and a cancelled press
// "down cancel ".
struct PressLog : Component, PressListener {
    std::string log;

    void OnPointerDown(const PointerEvent&) override { log += "down "; }
    void OnPointerUp(const PointerEvent& event) override { log += event.cancelled ? "cancel " : "up "; }
    void OnPointerClick(const PointerEvent&) override { log += "click "; }
};

struct DragLog : PressLog, DragListener {
    Vec2 travel;

    void OnDrag(const PointerEvent& event) override { travel += event.delta; }
};

COMPONENT(PressLog) {}
COMPONENT(DragLog) {}

struct QuitsOnClick : Component, PressListener {
    void OnPointerClick(const PointerEvent&) override { Quit(); }
};

COMPONENT(QuitsOnClick) {}

class UiPointers : public UiTest {
protected:
    void SetUp() override {
        // On the 1280 by 720 screen the pedal spans x 1180 to 1280 and y 310 to 410, the wheel x 0
        // to 200 and y 260 to 460. The pedal has no graphic of its own; its children take the
        // finger for it.
        Show(
            R"({"name": "Pedal", "components": {"UiRect": {"anchor": "Right", "size": [100, 100]}, "PressLog": {}, "UiGroup": {}},
                 "children": [{"name": "Face", "components": {"UiImage": {}}}, {"name": "Text", "components": {"Label": {}}}]},
                {"name": "Wheel", "components": {"UiRect": {"anchor": "Left", "size": [200, 200]}, "UiImage": {}, "DragLog": {}}})");
        pedal = Find<PressLog>("Pedal");
        wheel = Find<DragLog>("Wheel");
    }

    // Goes past the script's check that a target can be touched, and runs a frame so that each
    // event is handled before the next.
    void Finger(int id, FingerPhase phase, const Vec2& position) {
        Input::Get().Post(FingerEvent{id, phase, position});
        game.Frame();
    }

    Ref<PressLog> pedal;
    Ref<DragLog> wheel;
};

TEST_F(UiPointers, TwoFingersHoldTwoElementsAtOnce) {
    // The wheel's finger goes from (100, 360) to (1200, 372), which is over the pedal, yet the
    // pedal hears nothing and the wheel gets its up without a click.
    game.Run("press Pedal\n press Wheel\n drag Wheel 1100 12");
    EXPECT_EQ(pedal->log, "down ");
    EXPECT_EQ(wheel->log, "down ");
    EXPECT_LT(Distance(wheel->travel, Vec2(1100, 12)), 0.01f);

    game.Run("release Wheel");
    EXPECT_EQ(wheel->log, "down up ");
    EXPECT_EQ(pedal->log, "down ");
    // Three presses end here: one let go in place, one made through the pedal's text, and one let
    // go 300 to the left, off the pedal and so without a click.
    game.Run("release Pedal\n tap Text\n drag Pedal -300 0");
    EXPECT_EQ(pedal->log, "down up click down up click down up ");
}

TEST_F(UiPointers, AnUnsteadyTapIsNoDragAndOnlyFingersOnGraphicsAreHeld) {
    // Finger 1 strays by (3, 2), too little for a drag. Finger 2 lands on bare screen and slides
    // onto the wheel, which does not take it up.
    Finger(1, FingerPhase::Down, {100, 360});
    Finger(2, FingerPhase::Down, {640, 360});
    Finger(1, FingerPhase::Move, {103, 362});
    Finger(2, FingerPhase::Move, {100, 360});
    EXPECT_TRUE(Ui::HoldsFinger(1));
    EXPECT_FALSE(Ui::HoldsFinger(2));
    Finger(1, FingerPhase::Up, {103, 362});
    Finger(2, FingerPhase::Up, {100, 360});
    EXPECT_EQ(wheel->log, "down up click ");
    EXPECT_EQ(wheel->travel, Vec2());
}

TEST_F(UiPointers, WhatIsCoveredOrHiddenTakesNoTap) {
    Object& cover = Spawn(
        R"({"name": "Cover", "active": false, "components": {"Canvas": {"order": 1}, "UiImage": {"color": "#00000000"}}})");
    Object& object = pedal->Owner();
    // Tries the script and then a raw finger at the pedal's centre, since the game must refuse the
    // press as well as the script.
    const auto refused = [&](const char* why) {
        EXPECT_THAT(FailureOf("tap Pedal"), HasSubstr(why));
        Finger(1, FingerPhase::Down, {1230, 360});
        Finger(1, FingerPhase::Up, {1230, 360});
        EXPECT_EQ(pedal->log, "") << why;
    };
    cover.SetActive(true);
    refused("covered by Cover");
    game.Run("set Cover:Canvas.order -1");

    object.SetActive(false);
    refused("hidden");
    object.SetActive(true);
    RectOf(object).SetAnchoredPosition({-2000, -2000});
    refused("off screen");
    RectOf(object).SetAnchoredPosition({});
    cover.SetActive(false);
    game.Run("set Pedal:UiGroup.alpha 0");
    refused("hidden");

    game.Run("set Pedal:UiGroup.alpha 0.1\n tap Pedal");
    EXPECT_EQ(pedal->log, "down up click ");
}

TEST_F(UiPointers, SwitchingOffOrPausingEndsAPressWithoutAClick) {
    game.Run("press Pedal");
    // No frame runs between off and on, so the press must stay ended although the pedal is back by
    // the next frame.
    Find("Canvas")->SetActive(false);
    pedal->Owner().Root().SetActive(true);
    game.Run("release Pedal");
    EXPECT_EQ(pedal->log, "down cancel ");

    game.Run("press Wheel");
    game.GetEngine().SetPaused(true);
    game.GetEngine().SetPaused(false);
    game.Wait(0.1);
    EXPECT_EQ(wheel->log, "down cancel ");

    game.Run("press Wheel");
    // The finger is still down on an object that is gone, and the next frames must cope with that.
    DestroyNow(Find("Wheel"));
    game.Wait(0.1);
}

TEST_F(UiPointers, TheMonkeyFindsSmallControlsLetsGoAndBootsAgainAfterAQuit) {
    Find<UiRect>("Pedal")->SetSize({4, 4});
    game.Run("monkey 5");
    EXPECT_THAT(pedal->log, HasSubstr("click"));
    EXPECT_NE(wheel->travel, Vec2());
    game.Frame();
    EXPECT_TRUE(Input::Get().Fingers().empty());

    // A click now quits in the middle of the run; the lost wheel and the loaded scene show that
    // the game started anew.
    Find("Wheel")->Add<QuitsOnClick>();
    game.Run("monkey 3");
    EXPECT_FALSE(wheel);
    EXPECT_NE(SceneName(), "");
}

int Clicks(const PressLog& control) {
    int clicks = 0;
    for (std::size_t at = control.log.find("click"); at != std::string::npos; at = control.log.find("click", at + 1))
        ++clicks;
    return clicks;
}

TEST_F(UiPointers, TheMonkeysTapsFavourTheControlsNamedByTheEndOfTheirPath) {
    // Two small knobs of one name, each taking the press for the face that shows it.
    const auto plate = [](const char* side, const char* anchor) {
        return fmt::format(R"({{"name": "{}", "components": {{"UiRect": {{"anchor": "{}", "size": [300, 300]}}}},
               "children": [{{"name": "Knob", "components": {{"UiRect": {{"size": [30, 30]}}, "PressLog": {{}}}},
                             "children": [{{"name": "Face", "components": {{"UiImage": {{}}}}}}]}}]}})",
                           side, anchor);
    };
    Show(plate("Left", "Top") + ", " + plate("Right", "Bottom"));
    const Ref<PressLog> left = Find<PressLog>("Left/Knob"), right = Find<PressLog>("Right/Knob");
    // Half the taps go to the favoured, the rest are shared by the screen, the pedal, the wheel and the other knob.
    game.Run("monkey 20 Right/Knob");
    // The 1 keeps the bar above zero: with no clicks elsewhere, the favoured knob still needs 3.
    EXPECT_GT(Clicks(*right), 2 * std::max({Clicks(*left), Clicks(*pedal), 1}))
        << Clicks(*right) << " against " << Clicks(*left) << " and " << Clicks(*pedal);

    left->log = right->log = pedal->log = "";
    game.Run("monkey 20 Knob");
    EXPECT_GT(Clicks(*left), 0);
    EXPECT_GT(Clicks(*right), 0);
    EXPECT_GT(Clicks(*left) + Clicks(*right), 2 * std::max(Clicks(*pedal), 1))
        << Clicks(*left) << " and " << Clicks(*right) << " against " << Clicks(*pedal);
}

}  // namespace
}  // namespace marvek
