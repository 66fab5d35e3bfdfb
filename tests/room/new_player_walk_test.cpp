#include <fstream>

#include "engine/core/files.h"
#include "engine/core/text.h"
#include "room_process.h"
#include "two_games.h"

namespace marvek {
namespace {

/// The lines of the script at `name` under tests/play/new_player, with each `@WORD@` replaced as `words` say.
std::string Chapter(std::string_view name, const std::vector<std::pair<std::string, std::string>>& words) {
    std::string script = ReadFile(std::filesystem::path(MARVEK_SOURCE_FOLDER) / "tests/play/new_player" / name);
    for (const auto& [word, text] : words) {
        for (std::size_t at = script.find(word); at != std::string::npos; at = script.find(word, at + text.size()))
            script.replace(at, word.size(), text);
    }
    return script;
}

/// A new player's day in the game, then his own room that a second player joins for a drag race and a chat, and all
/// of it again after both have quit: the player's folder and the service keep what he got.
class NewPlayerWalkTest : public TwoGamesTest {
protected:
    GameProcess& Play(const std::string& name, const std::string& script, GameProcess::Options options) {
        const std::filesystem::path file = games_folder_ / (name + ".play");
        std::ofstream(file) << script;
        std::filesystem::remove(games_folder_ / (name + ".log"));
        std::filesystem::remove(games_folder_ / (name + ".log.out"));
        options.service = service_->Url();
        games_.push_back(std::make_unique<GameProcess>(games_folder_ / (name + ".log"), file, options));
        return *games_.back();
    }

    /// Ends with its script held, and what it printed. A room's drag race waits for the next start of its cycle.
    std::vector<std::string> Held(GameProcess& game) {
        const int status = game.Wait(std::chrono::minutes(10));
        EXPECT_EQ(status, 0) << LastLines(game.Log());
        return game.Printed();
    }

    /// The files that the service keeps, by their names.
    std::vector<std::string> ServiceFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.Path() / "service"))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(NewPlayerWalkTest, LongANewPlayersDayThenHisOwnRoomThenAllOfItAgainAfterARestart) {
    const std::filesystem::path vasya = folder_.Path() / "vasya", petya = folder_.Path() / "petya";
    const std::string shots = games_folder_.string();

    // The day alone, as fast as the game runs.
    const std::vector<std::string> day =
        Held(Play("day", Chapter("offline.play", {{"@SHOTS@", shots}, {"@PICTURE@", shots + "/02-garage.png"}}),
                  {.playerFolder = vasya, .realtime = false, .extra = {"--seed", "7"}}));
    ASSERT_EQ(day.size(), 7u) << LastLines(games_.back()->Log());
    const std::string username = Json::Parse(day[1], "name").AsString();
    const std::string password = Json::Parse(day[2], "password").AsString();
    EXPECT_EQ(day[0], "\"11000\"") << "22 videos";
    EXPECT_EQ(day[3], "\"525\"") << "less the car, the decal and the picture";
    EXPECT_EQ(day[4], "\"PrioraV1\"");
    EXPECT_EQ(day[5], "2") << "the glow and the decal";

    // His room, made by the garage's host mode, and a second new player who joins it from the list once it is up.
    const std::string port = std::to_string(FreePort());
    GameProcess& host =
        Play("host", Chapter("host.play", {{"@SHOTS@", shots}, {"@PORT@", port}}), {.playerFolder = vasya});
    ASSERT_TRUE(UntilPrinted(host, "hosting")) << LastLines(host.Log());
    GameProcess& guest = Play("guest", Chapter("guest.play", {{"@SHOTS@", shots}}), {.playerFolder = petya});
    const std::vector<std::string> hosted = Held(host), joined = Held(guest);
    ASSERT_EQ(hosted.size(), 4u);
    ASSERT_EQ(joined.size(), 1u);
    // Each is told who won the race and who came second.
    for (const std::string& said : {hosted[2], joined[0]}) {
        const Json lines = Json::Parse(said, "chat");
        ASSERT_TRUE(lines.IsArray()) << said;
        std::vector<std::string> texts;
        for (const Json& line : lines.Items()) texts.push_back(line.AsString());
        EXPECT_THAT(texts, testing::Contains(testing::EndsWith(" win the race!"))) << said;
        EXPECT_THAT(texts, testing::Contains(testing::EndsWith(" gets 2 place!"))) << said;
    }
    const std::string stars = hosted[3];

    // Both start again on their folders: the garage and the account are as they were.
    const auto again = [&](const std::string& name, const std::filesystem::path& player) {
        return Held(Play(name + "-again", Chapter("again.play", {{"@SHOTS@", shots}, {"@NAME@", name}}),
                         {.playerFolder = player, .realtime = false}));
    };
    const std::vector<std::string> vasyaAgain = again("vasya", vasya), petyaAgain = again("petya", petya);
    ASSERT_EQ(vasyaAgain.size(), 5u);
    EXPECT_EQ(vasyaAgain[0], day[1]);
    EXPECT_EQ(vasyaAgain[1], stars);
    EXPECT_EQ(vasyaAgain[2], "\"PrioraV1\"");
    EXPECT_EQ(vasyaAgain[3], "2");
    EXPECT_EQ(vasyaAgain[4], day[1]);
    ASSERT_EQ(petyaAgain.size(), 5u);
    EXPECT_EQ(petyaAgain[4], "\"M_User1\"");
    EXPECT_TRUE(std::filesystem::exists(vasya / "plate_PrioraV1_image.png"));

    // And so is the service: the account, and the plate's picture that it keeps for the car.
    const std::string user = Calls().GetUser(username, password).body;
    EXPECT_TRUE(user.starts_with("1|")) << user;
    EXPECT_THAT(ServiceFiles(), testing::Contains("PrioraV11.webp"));
}

}  // namespace
}  // namespace marvek
