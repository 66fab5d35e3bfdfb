/*
 * Drives the garage's console as a player would, by tapping through the options to its input and
 * typing lines. Answer isolates what one line adds to the output, and most checks compare that
 * with the exact text expected. The output and the settings live on between lines, so the order of
 * the lines matters within a test. Other tests follow the language, the fitting of parts to the
 * car and the two commands that clear the protected store.
 */
#include "engine/core/text.h"
#include "garage/console/marvek_console.h"
#include "garage/garage_test.h"
#include "garage/upgrades/upgradable.h"
#include "garage/upgrades/upgrade.h"
#include "shell/utilities/u5.h"

namespace marvek {
namespace {

constexpr std::string_view kError = "<color=#ff0000>Error command processing</color>";
constexpr std::string_view kDone = "<color=#ff0000>Command executed</color>";

class ConsoleTest : public GarageTest {
protected:
    // The order is the path through the pages: each button is on show only after the tap before
    // it, and the last tap puts the typing into the input.
    void OpenConsole() {
        OpenGarage();
        for (const char* button : {"btnOptions", "tabGarage", "btnConsole", "Prompt/Input"}) Tap(button);
    }

    /// Types the line, and gives what the console adds to its output.
    std::string Answer(std::string_view line) {
        const Label& output = *FindFirst<MarvekConsole>()->textList;
        // The output only grows while a line is answered, so its old length marks where the answer
        // begins. One more character is skipped for the line break before it. A blank line adds
        // nothing, and the min then keeps the start within the text, where substr would otherwise
        // throw.
        const std::size_t before = output.Text().size();
        // The script receives a backslash and an n inside the quotes, which submits the line,
        // while the real line break starts the wait command.
        game.Run(fmt::format("type \"{}\\n\"\nwait 0.05", line));
        return output.Text().substr(std::min(before + 1, output.Text().size()));
    }
};

TEST_F(ConsoleTest, AnswersEachLine) {
    // Rows run in order on one console: SKY is set to 3, the lower-case sky is another name and
    // reads 0, and SKY between spaces still reads 3. Numbers beyond a range are clamped, so 300
    // becomes 256 and -20 becomes 16. 4294967296 is 2 to the power 32, one more than 32 bits hold,
    // and gives an error instead of a clamped value.
    const std::pair<std::string_view, std::string_view> kDialogue[] = {
        {"quality 9", "quality=6\n<color=#ff0000>Requires a restart of the game</color>"},
        {"SKY 3", "SKY=3"},
        {"sky", "sky is 0"},
        {"  SKY ", "SKY is 3"},
        {"mirrorquality 300", "mirrorquality=256"},
        {"mirrorquality -20", "mirrorquality=16"},
        {"farclip   -7", "farclip=-1"},
        {"FactoryMission 99", "FactoryMission=15"},
        {"fps 5", "fps=1"},
        {"fps 4294967296", kError},
        {"fps on", kError},
        {"offline_stars 5000", kError},
        {"offline_stars", kError},
        {"a 1", kError},
        {"   ", ""},
        {"color 20a0FF", kDone},
        {"color 20a", kError},
        {"load ../start", kError},
        {"set nosuchpart", kError},
        {"update", kDone},
        {"showlog", "first\nsecond\\x00\\nforged"},
    };
    OpenConsole();
    EXPECT_TRUE(Contains(FindFirst<MarvekConsole>()->textList->Text(), "\nMarvek Console.\nVersion "));
    U5::Log("first");
    // The length of 14 is needed because the literal has a zero byte in its middle, where a plain
    // conversion would stop. The answer to showlog spells out that byte and the line break, so one
    // entry cannot pass for two.
    U5::Log(std::string("second\0\nforged", 14));
    for (const auto& [line, answer] : kDialogue) EXPECT_EQ(Answer(line), answer) << line;
    // fps 5 was clamped to 1, which must have switched the setting on. The load line is typed
    // without a line break, so here the button submits it.
    game.Run(R"(
        expect MarvekSettings.showFPS == true
        type "load menu"
        tap btnRun
        expect scene == "menu" within 0.1
    )");
}

TEST_F(ConsoleTest, SpeaksRussian) {
    PlainStore().SetString("Lang", "RU");
    OpenConsole();
    EXPECT_EQ(Answer("trees"), "trees равно 0");
    EXPECT_EQ(Answer("я 1"), "<color=#ff0000>Ошибка обработки команды</color>");
}

TEST_F(ConsoleTest, FollowsTheLanguageAndHelpsWithoutAPageOfHelp) {
    OpenConsole();
    EXPECT_THAT(Answer("help"), testing::AllOf(testing::HasSubstr("Commands: update, restart"),
                                               testing::HasSubstr("set PART"), testing::HasSubstr(": quality, ")));
    Tap("btnBack");
    Command("ru");
    for (const char* button : {"btnOptions", "tabGarage", "btnConsole", "Prompt/Input"}) Tap(button);
    // StartsWith shows that the reopened console begins afresh with a Russian heading, without the
    // English output from before.
    EXPECT_THAT(FindFirst<MarvekConsole>()->textList->Text(), testing::StartsWith("\nМарвек Консоль.\nВерсия "));
    EXPECT_THAT(Answer("help"), testing::HasSubstr("Команды: update"));
    EXPECT_EQ(Answer("я 1"), "<color=#ff0000>Ошибка обработки команды</color>");
}

TEST_F(ConsoleTest, FitsAndRemovesParts) {
    OpenConsole();
    // The commands below name the part by its object, so one made here under Upgradable is found.
    const Upgrade& part = CreateObject("trial_part", Find("Upgradable")).Add<Upgrade>();
    EXPECT_EQ(Answer("set trial_part"), kDone);
    EXPECT_TRUE(part.installed);
    EXPECT_EQ(Answer("del trial_part"), kDone);
    EXPECT_FALSE(part.installed);

    // The same command that worked above must answer with an error once there is no car.
    DestroyNow(Hub().car);
    EXPECT_EQ(Answer("set trial_part"), kError);
}

TEST_F(ConsoleTest, AResetKeepsOnlyTheCountOfNewAccounts) {
    OpenConsole();
    ProtectedStore().SetInt("AccountsCreatedToday", 3);
    EXPECT_EQ(Answer("reset"), kDone);
    // The count set above is one of the two entries that outlive reset; treset then leaves none.
    EXPECT_EQ(ProtectedStore().All().size(), 2u);
    EXPECT_EQ(ProtectedStore().GetInt("AccountsCreatedToday"), 3);
    Answer("treset");
    EXPECT_TRUE(ProtectedStore().All().empty());
}

}  // namespace
}  // namespace marvek
