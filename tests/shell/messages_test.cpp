#include "engine/core/clock.h"
#include "engine/store/store.h"
#include "shell/messages/help_message_control.h"
#include "shell/messages/message_system.h"
#include "shell/messages/user_message.h"
#include "shell/utilities/u5.h"
#include "stand_ins.h"
#include "support/game_test.h"

namespace marvek {
namespace {

using enum HelpMessage::HelpMessageMode;

class MessagesTest : public GameTest {
protected:
    MessagesTest() { AddYard(); }

    // Apart from the constructor because a test that restarts the game has to add the scene again.
    void AddYard() {
        AddFile("Scenes/yard.scene.json", R"({"objects": [
            {"name": "garage", "components": {"StandIn": {}}},
            {"template": "Shell/Canvas", "children": [
                {"name": "Control", "components": {"StandIn": {}}},
                {"name": "TowNotInFactoryMode", "children": [
                    {"name": "Anchor", "components": {"UiRect": {"anchor": "TopLeft", "position": [30, -40]}}}]},
                {"template": "Shell/HelpMessage"}, {"template": "Shell/MessageSystem"}]},
            {"name": "HelpMessageControl", "components": {"HelpMessageControl": {
                "_garage": "/garage", "mes": "/Canvas/HelpMessage", "helpers": [
                    {"messageEN": "Tap", "messageRU": "Жми", "showTime": 5, "hideTime": 7, "mode": "Menu", "method": "Count",
                     "anchorObject": "/Canvas/TowNotInFactoryMode/Anchor"}]}}}]})");
    }

    HelpMessage& Balloon() { return *FindFirst<HelpMessage>(); }
};

// The open window hides both Control and TowNotInFactoryMode; closing it brings Control back in
// either mode, but the other outside factory mode only.
TEST_F(MessagesTest, ClosingAModalMessageBringsBackWhatTheModeAllows) {
    for (const bool factory : {false, true}) {
        ProtectedStore().SetBool("FactoryMode", factory);
        game.Load("yard");
        MessageSystem& window = *FindFirst<MessageSystem>();
        int actions = 0;
        window.ModalMessage("Done", "Well driven", "", [&] { ++actions; });
        EXPECT_FALSE(Find("Control") || Find("TowNotInFactoryMode"));

        window.Hide();
        EXPECT_EQ(Find<StandIn>("Control")->calls, 1);
        EXPECT_EQ(static_cast<bool>(Find("TowNotInFactoryMode")), !factory);
        window.Hide();
        // Hide runs the action at each call, so the two calls count two.
        EXPECT_EQ(actions, 2);
    }
}

TEST_F(MessagesTest, AnActionMayOpenTheNextMessage) {
    game.Load("yard");
    MessageSystem& window = *FindFirst<MessageSystem>();
    // The text lives in the action's own capture. Opening a message from inside the action may
    // replace the stored action, and with it free the text that is being shown; forty characters
    // are too many for the usual small-string buffers, so such a loss would touch freed memory.
    window.NonModalMessage("First", "", "",
                           [&window, next = std::string(40, 'x')] { window.ModalMessage(next, next); });
    EXPECT_TRUE(Find("Control"));
    window.Hide();
    // The rest of the first message's Hide must not close the window that its action has just
    // opened.
    EXPECT_TRUE(window.buttonArea->Active());
    EXPECT_EQ(window.Message->Text(), std::string(40, 'x'));
}

TEST_F(MessagesTest, ABalloonShowsOnceAtItsAnchorAndTime) {
    PlainStore().SetString("Lang", "RU");
    game.Load("yard");
    game.Wait(4.9);
    EXPECT_EQ(Balloon().mode, ammHidden);
    // Now 6.9 s, within the helper's time and late enough for the text to be typed out; 0.8 s
    // later, at 7.7 s, it is past its end.
    game.Wait(2);
    EXPECT_EQ(Balloon().label->Text(), "Жми");
    EXPECT_TRUE(Near(Balloon().Owner().Position(), Find("Anchor")->Position()));
    game.Wait(0.8);
    EXPECT_EQ(Balloon().mode, ammHidden);

    // A page switch starts the schedule anew. Six seconds on, the helper would be due again, but
    // it has been shown once already and stays away.
    Find<StandIn>("garage")->pageSwitchTime = Time::Now();
    game.Wait(6);
    EXPECT_EQ(Balloon().mode, ammHidden);
    EXPECT_EQ(Find<StandIn>("garage")->calls, 1);
}

TEST_F(MessagesTest, ANoticeWithAddedTimeDelaysTheSchedule) {
    game.Load("yard");
    game.Wait(2);
    FindFirst<HelpMessageControl>()->ShowMessage("New version", "", Find("Anchor"), true);
    ASSERT_TRUE(game.WaitUntil([&] { return Balloon().message == "Tap"; }, 20));
    // Left alone, the helper would come at 5 s; the notice, whose last argument adds its time,
    // pushes it back by some eight seconds.
    EXPECT_NEAR(Time::Now(), 13, 0.1);
}

TEST_F(MessagesTest, HelpCanBeSwitchedOff) {
    ProtectedStore().SetInt("helpers", 0);
    game.Load("yard");
    // At 6 s the balloon would be up if helpers were on.
    game.Wait(6);
    EXPECT_EQ(Balloon().mode, ammHidden);
}

TEST_F(MessagesTest, TypingStopsAfterTenSecondsAndTheBalloonNeverNarrows) {
    ProtectedStore().SetInt("helpers", 0);
    game.Load("yard");
    Balloon().ShowMessage(std::string(200, 'w'));
    game.Wait(11);
    EXPECT_EQ(Balloon().mode, ammStay);
    // About 11 letters a second for ten seconds make 110 of the 200. Typing that went on through
    // the eleventh second would reach about 121, outside the tolerance.
    EXPECT_NEAR(Balloon().visiblechars, 110, 2);
    const float width = Balloon().image->Area().Size().x;
    EXPECT_GT(width, Balloon().label->PreferredWidth());

    Balloon().ShowMessage("Hi");
    game.Wait(2);
    // Two letters need far less room, but the width of the long message is kept.
    EXPECT_EQ(Balloon().image->Area().Size(), Vec2(width, 30));
}

TEST_F(MessagesTest, AChatRowFitsItsLineAndGoesAfterTwentySeconds) {
    const Ref<UserMessage> row = Spawn(R"({"template": "Shell/Canvas", "children": [
        {"components": {"UiRect": {"size": [10, 10]}, "UserMessage": {"text": "Text", "background": ".", "padding": [16, 8]}},
         "children": [{"template": "UI/Text", "with": {"style": "body"}}]}]})")
                                     .GetInChildren<UserMessage>();
    row->Init("See you at the bridge");
    // The padding of 16 by 8 is the whole addition to the text's size, not an amount for each
    // side.
    EXPECT_EQ(row->background->Size().x, row->text->PreferredWidth() + 16);
    EXPECT_NEAR(row->background->Size().y, HelpMessage::CalculateLineHeight(*row->text) + 8, 1);
    game.Wait(19.9);
    EXPECT_TRUE(row);
    game.Wait(0.2);
    // The reference turns empty once the row is destroyed, at 20.1 s here.
    EXPECT_FALSE(row);
}

TEST_F(MessagesTest, APlayerWhoseProgressCannotBeReadIsToldOnceThatItIsNotSaved) {
    // Even the owner cannot read a folder as a file.
    std::filesystem::create_directory(game.PlayerFolder() / "protected.store");
    // The store is opened anew with the game, and that is when the folder in the file's place is
    // met.
    game.Restart();
    AddYard();
    PlainStore().SetString(kLanguageKey, "EN");
    game.Load("yard");
    MessageSystem& window = *FindFirst<MessageSystem>();
    EXPECT_EQ(window.Caption->Text(), "Progress is not saved");
    EXPECT_TRUE(window.isModal && window.background->Active());
    window.Hide();

    game.Load("yard");
    EXPECT_FALSE(FindFirst<MessageSystem>()->background->Active()) << "once is enough";
}

}  // namespace
}  // namespace marvek
