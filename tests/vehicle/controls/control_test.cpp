/*
 * Works the driving controls through touches, keys and scripts, and checks what shows and what
 * reaches the car, camera, room and fader. Most tests call Begin, which rebuilds the scene for one
 * control scheme; settings that a test needs are put in the stores before it. ControlsHost records
 * tows, chat lines and exits, so the tests can count effects instead of looking inside Control.
 */
#include "controls_test.h"
#include "engine/scene/describe.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui.h"
#include "engine/ui/widgets/input_field.h"
#include "shell/scenes/fader_ui.h"
#include "shell/utilities/chat_rules.h"
#include "shell/utilities/u5.h"
#include "support/screen_check.h"
#include "vehicle/camera/car_camera.h"

namespace marvek {
namespace {

class StickFigure : public Component, public WalkInput {};
COMPONENT(StickFigure) {}

// Takes the garage's place as receiver of button commands, and claims to know every command so
// that the picker's own can be read back in order.
class CommandLog : public Component, public CommandSink {
public:
    std::vector<std::string> commands;
    void ButonClick(std::string_view command) override { commands.emplace_back(command); }
    bool Knows(std::string_view) const override { return true; }
};
COMPONENT(CommandLog) {}

/// Those that show, other than knobs.
std::vector<Ref<UiRect>> ShownElements(Control& control) {
    std::vector<Ref<UiRect>> shown;
    for (const auto& element : control.Owner().GetAllInChildren<ControlEventHandler>()) {
        // An element without an image, or with one of zero alpha, counts as hidden even while its
        // object is in the tree.
        const bool visible = element->image && element->image->color.a > 0;
        if (visible && !ControlElement::IsKnob(element->eType)) shown.push_back(element->rt);
    }
    return shown;
}

TEST_F(ControlsTest, EverySchemeKeepsToTheCornersWithoutOverlapAsTheScreenChanges) {
    for (int scheme = 0; scheme < 6; ++scheme) {
        Begin(scheme);
        // The display keeps its size, so a frame on a larger canvas stands in for a window that is resized.
        Find<Canvas>("Canvas")->reference = {1680, 960};
        Find<Canvas>("Canvas")->FitScreen();
        UiRect& frame = RectOf(CreateObject("Frame", Find("Canvas")));
        frame.SetAnchor(UiAnchor::BottomLeft);
        control->Owner().SetParent(frame.Owner(), Keep::LocalPose);
        // Covers 4:3, 21:9 and 16:9. The canvas of 1680 by 960 is just large enough for the widest
        // and the tallest.
        for (const Vec2& size : {Vec2(1280, 960), Vec2(1680, 720), Vec2(1280, 720)}) {
            SCOPED_TRACE(fmt::format("scheme {} at {}x{}", scheme, size.x, size.y));
            frame.SetSize(size);
            game.Wait(0.05);
            const Rect screen = frame.ScreenRect();
            EXPECT_TRUE(IsTidy(*Find("Canvas")));
            EXPECT_GE(ShownElements(*control).size(), 8u);
            for (const Ref<UiRect>& element : ShownElements(*control)) {
                const Rect box = element->ScreenRect();
                // Whatever lies on top at the centre must be the element itself, so that nothing
                // steals its touches.
                EXPECT_EQ(Ui::ObjectAt(box.Center()), Ref<Object>(element->Owner())) << element->Owner().Name();
                EXPECT_TRUE(screen.Contains(box.position) && screen.Contains(box.Max()));
                // Keeps the middle clear: at a width of 1280 a box must end before 422.4 or begin
                // after 832.
                EXPECT_TRUE(box.Max().x < 0.33f * screen.size.x || box.position.x > 0.65f * screen.size.x);
            }
        }
    }
}

TEST_F(ControlsTest, UnsoundSettingsGiveTheDefaultsAndElementsFadeToRest) {
    ProtectedStore().SetFloat("opacity", 0);
    ProtectedStore().SetInt("small_elements", 1);
    // Valid schemes run from 0 to 5, so these are the nearest values outside on either side.
    for (const int stored : {-1, 6}) {
        Begin(stored);
        EXPECT_EQ(control->ActiveSchemeIndex, kButtonsAuto);
    }
    const ControlEventHandler& brake = Handler("imBrake");
    EXPECT_EQ(brake.rt->Size(), brake.startSizeDelta * 0.75f);
    EXPECT_NEAR(brake.image->color.a, 1, 0.02f);
    game.Wait(1.25);
    // Halfway between full and the resting 0.3: (1 + 0.3) / 2 = 0.65. A stored opacity of 0 thus
    // still leaves the brake visible.
    EXPECT_NEAR(brake.image->color.a, 0.65f, 0.02f);
    game.Wait(1);
    EXPECT_FLOAT_EQ(brake.image->color.a, 0.3f);
}

TEST_F(ControlsTest, WithoutACarOnlyTheWayOutWorks) {
    Begin(kButtonsAuto, /*withCar=*/false);
    const Ref<FaderUI> fader = Spawn(R"({"template": "Shell/Fader"})").GetInChildren<FaderUI>();
    game.Wait(1);
    EXPECT_EQ(ShownElements(*control).size(), 1u);
    // Keys for a car that is not there must neither fail nor leave a camera request behind.
    for (const char* key : {"W", "A", "Up", "E", "V", "F", "R"}) Strike(key);
    EXPECT_FALSE(Find<CarCamera>("Cam")->NeedSwitchView);
    ASSERT_TRUE(control->Running());

    Tap(game, Element("imExit"));
    EXPECT_EQ(fader->sceneName, "garage");
    host->factory = true;
    game.Run("key Escape down");
    EXPECT_EQ(fader->sceneName, "factory");
}

TEST_F(ControlsTest, TheTowTruckComesForAWatchedVideo) {
    Begin(kButtonsAuto);
    game.Run("tap imEvacuate\nwait 0.1");
    EXPECT_FALSE(control->Running());
    EXPECT_TRUE(IsTidy(*Find("Canvas")));
    // Closing the offer brings no tow, even after 5 s; the count rises only once the video below
    // has been watched.
    game.Run("tap msgEvacuator/Window/Header/Close\nwait 5");
    EXPECT_EQ(host->towed, 0);

    game.Run("tap imEvacuate\nwait 0.1\ntap btnViewAd");
    EXPECT_TRUE(game.WaitUntil([&] { return host->towed == 1; }, 6));
    EXPECT_TRUE(control->Running());
    EXPECT_FALSE(Find("msgEvacuator"));
    game.Wait(1);
    EXPECT_TRUE(Handler("imEvacuate").active);

    DestroyNow(Find("QorAds"));
    // Without the ads object, a reload must take the tow button away.
    control->LoadElementsForGame();
    EXPECT_FALSE(Ui::IsOver(On("imEvacuate", Vec2(0.5f))));
}

TEST_F(ControlsTest, TheDriverGetsOutWalksAndGetsBackIn) {
    AddFile("Props/racer2.template.json", R"({"components": {"StickFigure": {}}})");
    Begin(kTiltShifter);
    Tap(game, Element("imCarExit"));
    game.Frame();
    EXPECT_EQ(control->cam->camMode, CameraMode::LookAtRacer);
    EXPECT_THAT(ShownElements(*control), testing::UnorderedElementsAre(Handler("imCamera").rt, Handler("imCarEnter").rt,
                                                                       Handler("imManControlArea").rt));

    const StickFigure& figure = *car->tr_racer->Get<StickFigure>();
    Press(game, Element("imManControlArea"));
    // A drag of half the size runs from the centre to the corner, which gives dx = 1 and dy = 6.
    Drag(game, Element("imManControlArea"), Handler("imManControlArea").rt->Size() / 2.0f);
    EXPECT_TRUE(Near({figure.dx, figure.dy, 0}, {1, 6, 0}, 0.01f));
    Release(game, Element("imManControlArea"));
    game.Run("key S down");
    // S walks the figure backwards and must not also press the brake of the car left behind.
    EXPECT_TRUE(Near({figure.dx, figure.dy, 0}, {0, -6, 0}));
    EXPECT_FALSE(car->brake_pedal);

    game.Run("key S up\nkey F down\nwait 0.5");
    EXPECT_FALSE(car->racerOut);
    EXPECT_TRUE(Handler("imGearbox/imGearboxHandle").active);
}

TEST_F(ControlsTest, ARoomHasChatWithACooldownAndAFreeTowTruck) {
    U5::SetOnline(true);
    Begin(kButtonsAuto);
    const ControlsHost& room = CreateObject("MarvekNetworkManager").Add<ControlsHost>();
    // Two ControlsHost objects now exist. This ties the control to the first, so tows are counted
    // there, and chat and exits in room.
    control->_g = *host;
    const Object& rows = *control->userMessagesContent;

    const std::string abuse(U5::filterWords[0]);
    Tap(game, Element("imChat"));
    TypeText(game, abuse + "\n");
    EXPECT_EQ(rows.ChildCount(), 1);
    // The abusive line above was not sent and started no cooldown, so this one goes out at once.
    // The input is still locked after 14 s and free about a second later.
    game.Run("tap imChat\ntype \"good morning\\n\"\nwait 14");
    EXPECT_THAT(room.sent, testing::ElementsAre(testing::Pair(77, "good morning")));
    EXPECT_FALSE(control->input->Enabled());
    game.Wait(1);
    EXPECT_TRUE(control->input->Enabled());

    control->AddMessage(abuse, /*second_check=*/true);
    control->AddMessage("Oleg: good evening", /*second_check=*/true);
    EXPECT_EQ(rows.ChildCount(), 2);
    control->ClearRoomMessages();
    game.Run("tap imEvacuate\ntap imExit");
    EXPECT_EQ(rows.ChildCount(), 0);
    EXPECT_EQ(host->towed, 1);
    EXPECT_EQ(room.roomExits, 1);
    EXPECT_THAT(ShownElements(*control), testing::IsEmpty());
}

TEST_F(ControlsTest, ThePickerStoresAChoiceAndMarksIt) {
    const CommandLog& garage = CreateObject("garage").Add<CommandLog>();
    const auto isGreen = [](std::string_view path) { return Find<Graphic>(path)->color == Color{0, 1, 0, 1}; };
    // The picker is built anew for each language, since its layout has to be tidy in both.
    for (const char* language : {"EN", "RU"}) {
        PlainStore().SetString(kLanguageKey, language);
        DestroyNow(Find("Canvas"));
        Spawn(R"({"name": "Canvas", "template": "Shell/Canvas", "children": [{"template": "Garage/ControlPicker"}]})");
        game.Wait(0.2);
        EXPECT_TRUE(IsTidy(*Find("Canvas")));
    }
    EXPECT_TRUE(isGreen("imControl3"));

    // A blocked choice is ignored: the setup flag stays 0 and no command is sent, as the single
    // "back" at the end shows.
    game.Run("set imControl1:ImageActiveSchemeIndex.blocked true\ntap imControl1");
    EXPECT_EQ(PlainStore().GetInt("FirstControlSetup"), 0);
    game.Run("tap imControl5\nexpect protected:ActiveSchemeIndex == 5\nexpect plain:FirstControlSetup == 1");
    EXPECT_TRUE(isGreen("imControl5/Caption"));
    EXPECT_FALSE(isGreen("imControl3"));
    EXPECT_THAT(garage.commands, testing::ElementsAre("back"));
}

}  // namespace
}  // namespace marvek
