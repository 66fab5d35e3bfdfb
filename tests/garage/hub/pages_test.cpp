/*
 * Checks how commands move the garage between its pages, messages and scenes. A command sets the
 * page to come, and the switch follows after a short delay, so tests either wait or read newMode
 * and the fader's scene name at once. SwitchMode goes to a page directly and is used to set up a
 * starting point. The remaining tests cover which buttons appear, unknown commands, the handing of
 * room and reward commands to their flows, and the screen capture.
 */
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/device/device.h"
#include "engine/scene/describe.h"
#include "garage/bonuses/garage_rewards.h"
#include "garage/garage_test.h"
#include "garage/rooms/online_rooms.h"
#include "garage/widgets/menu_button.h"
#include "shell/scenes/fader_ui.h"

namespace marvek {
namespace {

using enum GarageMode;
using PagesTest = GarageTest;

/// Plays the flows of the online game, and notes what it is asked.
struct FlowRecorder : Component, RoomFlow, RewardFlow {
    // Each call adds one word and a space, so a single comparison checks the calls, their order
    // and their arguments.
    std::string calls;

    void EnterRoomPage(GarageMode page) override { calls += fmt::format("page{} ", static_cast<int>(page)); }
    // Leaves no note, so the recorded text says nothing about refreshes of the list.
    void UpdateRoomList() override {}
    void RefreshMapButtons() override { calls += "maps "; }
    void RefreshGameStyles() override { calls += "styles "; }
    void CreateRoom() override { calls += "create "; }
    void ConnectSelectedRoom() override { calls += "connect "; }
    void JoinLockedRoom() override { calls += "locked "; }
    void LeaveRoom() override { calls += "leave "; }
    void OpenStars() override { calls += "stars "; }
    void EarnStars(int count) override { calls += fmt::format("earn{} ", count); }
    void OpenBonuses() override { calls += "bonuses "; }
    void EarnBonus(std::string_view bonus) override { calls += fmt::format("{} ", bonus); }
    void GiveRandomStars30() override {}
};

COMPONENT(FlowRecorder) {}

TEST_F(PagesTest, APageComesAFifthOfASecondAfterTheLastCommand) {
    OpenGarage();
    Hub().ButonClick("options");
    game.Wait(0.15);
    Hub().ButonClick("cars");
    // By now 0.32 seconds have passed since the first command but only 0.17 since the second. The
    // menu still showing proves that the second command started the delay again; 0.06 more makes
    // 0.23 and the page is there.
    game.Wait(0.17);
    EXPECT_EQ(Hub().mode, Menu);
    game.Wait(0.06);
    EXPECT_EQ(Hub().mode, CarSelect);
    EXPECT_TRUE(Hub().trGUICarSelection->Active());
    EXPECT_FALSE(Hub().trGUIMainMenu->Active() || Hub().trOptionsPnl->Active());
    // The transition itself outlasts the change of mode, so the flag is read only after this
    // further wait.
    game.Wait(0.25);
    EXPECT_FALSE(Hub().switching_mode);

    const float shownAt = Hub().LastSwitchModeTime;
    Command("cars");
    EXPECT_EQ(Hub().LastSwitchModeTime, shownAt) << "a page that shows is not entered again";
}

TEST_F(PagesTest, CommandsLeadOnFromThePageThatShows) {
    struct Step {
        GarageMode from;
        std::string_view command;
        GarageMode to;
    };
    // The last three rows depend on their order. Opening the cars from Online makes the first back
    // return there; the second back, after a bare SwitchMode to the same page, leads to the menu
    // because that return has been used up.
    const Step kSteps[] = {
        {Console, "exit", Menu},
        {OnlineAccountSettings, "exit", Online},
        {OnlineLeaders, "exit", OnlineAccountCreate},  // by the login page, which without an account proposes one
        {OnlineClanCreate, "exit", OnlineCheckHasClan},
        {EnterLockedRoom, "exit", OnlineServers},
        {OnlineCreateRoom, "back_to_servers", OnlineServers},
        {Options, "back_to_servers", Options},
        {Menu, "no such command", Menu},
        {CarPaint, "back_from_more", Menu},
        {Menu, "tester", FactoryControlAware},
        {Online, "cars", CarSelect},
        {CarSelect, "back", Online},
        {CarSelect, "back", Menu},
    };
    Device::Get().reachable = true;
    OpenGarage();
    for (const Step& step : kSteps) {
        Hub().SwitchMode(step.from);
        Command(step.command);
        EXPECT_EQ(Hub().mode, step.to) << step.command << " on page " << static_cast<int>(step.from);
    }
    // None of the steps above may have asked to quit, not even exit or the unknown command.
    EXPECT_FALSE(game.GetEngine().QuitRequested());
    Tap("btnQuit");
    EXPECT_TRUE(game.GetEngine().QuitRequested());
}

TEST_F(PagesTest, MessagesComeInThePlayersLanguageAndRunTheirFollowUp) {
    // Only an English text is stored, so a Russian player gets the garage's own Russian sentence
    // instead.
    ProtectedStore().SetString("server_stop_message_en", "Closed for the night");
    PlainStore().SetString("Lang", "RU");
    OpenGarage();
    game.Wait(kPageChange);
    EXPECT_EQ(TextOf("Pages/Message/Window/Text"), "Сервер остановлен");
    Tap("btnBack");
    game.Wait(1);
    EXPECT_EQ(Hub().mode, Menu) << "the server's message shows once";

    Command("en");
    // With the network out of reach, the server list gives way to a message.
    Device::Get().reachable = false;
    Command("showservers");
    game.Wait(kPageChange);
    EXPECT_EQ(Hub().mode, ModalMessage);
    EXPECT_EQ(TextOf("Pages/Message/Window/Text"), "Internet is not reachable");
    Tap("btnBack");

    // The Russian text comes first and the English second. Closing the message runs the follow-up,
    // which opens another one, so the closing must not carry the player past it to the menu.
    Hub().ShowMessageModal("Первое", "First", [] { Hub().ShowMessageModal("Второе", "Second"); });
    game.Wait(kPageChange);
    Tap("btnBack");
    EXPECT_EQ(TextOf("Pages/Message/Window/Text"), "Second");
    Tap("btnBack");
    EXPECT_EQ(Hub().mode, Menu);
}

TEST_F(PagesTest, TheFirstStartsChoiceOfControlsTurnsRussianWithTheButton) {
    // The fixture has marked the choice of controls as made; this takes that back before the
    // garage opens.
    PlainStore().SetInt("FirstControlSetup", 0);
    PlainStore().SetString("Lang", "EN");
    OpenGarage();
    ASSERT_EQ(Hub().mode, FirstControlSetup);
    const std::string card = "Pages/FirstSetup/Content/Schemes/Scheme0/Description";
    EXPECT_EQ(TextOf(card), "Tilt the device to steer.\nHold the brake to reverse.");
    Tap("btnRU");
    // The same label is read again without reopening the page, so the switch must rewrite texts
    // already on show.
    EXPECT_EQ(TextOf(card), "Рулите наклоном устройства.\nЗадний ход: держите тормоз.");
}

TEST_F(PagesTest, StartUpForgetsTheKindOfTheLastDrive) {
    const auto flags = {"isOnline", "FactoryMode", "isChamp", "DriftMode"};
    for (const char* flag : flags) ProtectedStore().SetBool(flag, true);
    OpenGarage();
    for (const char* flag : flags) EXPECT_FALSE(ProtectedStore().GetBool(flag)) << flag;
}

TEST_F(PagesTest, TheCarAndTheSchemeDecideWhereADriveMayBegin) {
    struct Case {
        std::string_view car, command;
        int scheme;
        std::string_view scene;
        GarageMode page = Menu;
    };
    // An empty scene means that no drive begins. The page then tells why, or stays Menu where the
    // command does nothing, as for the lorry on the dynamometer. Scheme 4 is turned away from the
    // factory and scheme 5 let in.
    const Case kCases[] = {
        {"Uaz", "start", 3, "map"},
        {"GrantaV1", "start", 3, "", SelectOtherCarBuy},
        {"ZurirIrir", "dynostand", 3, "", SelectOtherCarWTCC},
        {"Supra", "showservers", 3, "", SelectOtherCarBuy},
        {"CybertrackV5", "dynostand", 3, "dynamometer"},
        {"Kamaz", "dynostand", 3, ""},
        {"Uaz", "tester", 4, "", FactoryControlAware},
        {"Uaz", "tester", 5, "factory"},
        {"Uaz", "drift", 3, "drift_garage"},
    };
    OpenGarage();
    for (const Case& one : kCases) {
        ProtectedStore().SetInt("ActiveSchemeIndex", one.scheme);
        // Only the name changes and no car is loaded, so the decision has to rest on the name. The
        // page and the scene are cleared as well, or a refusal would show the result of the case
        // before it.
        Hub().CarName = one.car;
        Hub().newMode = Menu;
        Find<FaderUI>("Fader")->sceneName = "";
        // Sent without a wait: the scene and the coming page are set within the call, before any
        // switch takes place.
        Hub().ButonClick(one.command);
        EXPECT_EQ(Find<FaderUI>("Fader")->sceneName, one.scene) << one.car << " " << one.command;
        EXPECT_EQ(Hub().newMode, one.page) << one.car << " " << one.command;
    }
}

TEST_F(PagesTest, AButtonShowsOnlyWhenItLeadsSomewhere) {
    OpenGarage();
    // The button depends on whether the scene way1 is there, so this holds with it or without it.
    EXPECT_EQ(bool(Find("btnStart")), SceneExists("way1"));
    Tap("btnOptions");
    Tap("tabGarage");
    EXPECT_FALSE(Find("btnVK"));

    // The link is written while the game is running, and the restart makes it read the file. Only
    // then does the button appear.
    WriteFile(game.PlayerFolder() / "config.json", R"({"links": {"VK": "https://vk.example/marvek"}})");
    game.Restart();
    AddEmptyScene("way1");
    OpenGarage();
    Tap("btnOptions");
    Tap("tabGarage");
    Tap("btnVK");
    // The test device notes the address that would be opened.
    EXPECT_EQ(Device::Get().openedAddresses, std::vector<std::string>{"https://vk.example/marvek"});
    Tap("btnBack");
    Tap("btnStart");
    // The scene way1 only makes the button appear; the button itself leads to the map.
    EXPECT_EQ(SceneName(), "map");
}

TEST_F(PagesTest, AButtonWhoseWordNoTableKnowsIsAFaultAndDoesNotShow) {
    OpenGarage();
    for (const char* known : {"options", "map:sochi", "VK", "help:console", "bonus:rndMap", "getstars:25", "screenshot",
                              "Switch color panel", "ColorOption6", "csmWheels", "Shader:Chrome"}) {
        EXPECT_TRUE(Hub().Knows(known)) << known;
    }
    // Case counts, the colour options known here end before 7, and a prefix such as map: needs a
    // known word after it.
    for (const char* unknown : {"", "optoins", "Options", "ColorOption7", "map:"}) {
        EXPECT_FALSE(Hub().Knows(unknown)) << unknown;
        EXPECT_FALSE(Hub().Offers(unknown)) << unknown;
    }

    Object& button =
        Spawn(R"({"name": "btnMisspelt", "template": "Garage/Buttons/Menu", "with": {"command": "optoins"}})");
    button.SetParent(*Find("Canvas"));
    game.Frame();
    EXPECT_FALSE(button.ActiveSelf());
    ReportUnknownCommands(Hub());
    const Faults faults = TakeFaults();
    // A count of one also means that the garage's own buttons raised no fault.
    EXPECT_EQ(faults.count, 1);
    EXPECT_THAT(faults.first, testing::HasSubstr("btnMisspelt sends \"optoins\""));
}

TEST_F(PagesTest, RoomsAndRewardsGetTheirCommands) {
    OpenGarage();
    // The recorder stands in for the real rewards and rooms.
    DestroyNow(Hub().Get<GarageRewards>());
    DestroyNow(Hub().Get<OnlineRooms>());
    // Both must be gone first, or a lookup of either flow could still find the real component in
    // place of the recorder, which serves as both.
    ASSERT_FALSE(Hub().Get<RewardFlow>() || Hub().Get<RoomFlow>());
    const FlowRecorder& flows = Hub().Owner().Add<FlowRecorder>();
    for (const char* command : {"go_create_room", "map:sochi", "create_room", "connect_room", "bonuses", "bonus:rndMap",
                                "gotostars", "getstars:25"}) {
        Command(command);
    }
    // The 23 is the number of a GarageMode, so a page inserted before it in the enumeration
    // changes this text. The 25 after the colon arrives as a count. connect_room is sent as well,
    // yet no connect is expected.
    EXPECT_EQ(flows.calls, "page23 maps styles create bonuses rndMap stars earn25 ");
    EXPECT_EQ(ProtectedStore().GetInt("CreateOnlineMap"), 7);
}

TEST_F(PagesTest, AScreenCaptureIsAHundredPixelsHighAndLeavesThePanelsOn) {
    OpenGarage();
    const Object& panels = CreateObject("UI Root");
    // Must exist before the command, since the size of the picture is read from the log.
    const LogCapture log;
    Hub().ButonClick("take_screenshot");
    // The panels go off within the call, so that they are not in the picture, and are back a
    // moment later.
    EXPECT_FALSE(panels.Active());
    game.Wait(0.1);
    EXPECT_TRUE(panels.Active());
    // At a height of 100 a 16:9 picture is 177.8 wide, which rounds to 178.
    EXPECT_TRUE(Contains(log.Text(), "178x100")) << log.Text();
}

}  // namespace
}  // namespace marvek
