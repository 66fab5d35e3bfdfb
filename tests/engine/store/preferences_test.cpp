/*
 * Checks that saved values survive restarts, kills, full disks, damaged files and unreadable
 * files. The fixture sets the same number in the plain and the protected store, flushes both, and
 * opens a fresh Preferences on the same folder to see what a new launch would load. Tests that
 * kill a process or limit its file size do so in a child, which shares just the folder with the
 * parent. The last test runs a whole game and waits for its background writing.
 */
#include "engine/store/preferences.h"

#include <csignal>
#include <fstream>

#include <sys/resource.h>
#include <sys/wait.h>

#include "engine/core/random.h"
#include "engine/store/store_format.h"
#include "support/game_test.h"

namespace marvek {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

class PreferencesTest : public testing::Test {
protected:
    /// Sets "stars" in both stores, and says whether that reached the disk.
    static bool SaveStars(Preferences& preferences, int stars) {
        for (Store* store : {&preferences.Plain(), &preferences.Protected()}) {
            store->SetInt("stars", stars);
            // Makes the stores far bigger than the 4096 bytes that the full-disk test allows, and
            // gives the protected file a repeated text that must not show through.
            store->SetString("ballast", std::string(20000, 'x'));
        }
        return preferences.Flush();
    }

    // Opens and closes its own Preferences, so two calls in a row act like two launches. The tests
    // of damage need this pair: the second save leaves the first one's values in the .good copies.
    void SaveStars(int stars) const {
        Preferences preferences(folder.Path());
        ASSERT_TRUE(SaveStars(preferences, stars));
    }

    /// As a new process would find them: plain, then protected.
    std::pair<int, int> Stars() const {
        Preferences preferences(folder.Path());
        // The fallback of -1 tells a store that lost its value from one that holds 0.
        return {preferences.Plain().GetInt("stars", -1), preferences.Protected().GetInt("stars", -1)};
    }

    TemporaryFolder folder;
};

TEST_F(PreferencesTest, EveryTypeComesBackExactly) {
    const Store::Values values = {{"int", -7},         {"long", std::int64_t{1} << 60},
                                  {"float", 0.1f},     {"bool", true},
                                  {"", Color32{1, 2}}, {"текст", std::string("\xFF\0я", 4)}};
    {
        Preferences preferences(folder.Path() / "not yet there");
        // There is no Flush here: leaving the block destroys the Preferences, and that alone must
        // create the folder and write the values.
        for (const auto& [key, value] : values) preferences.Protected().Set(key, value);
    }
    Preferences preferences(folder.Path() / "not yet there");
    const Store& store = preferences.Protected();
    EXPECT_EQ(store.All(), values);
    // Numbers convert on reading: true gives 1 and -7 gives true. A text read as a number gives
    // the caller's fallback instead, 9 here.
    EXPECT_EQ(store.GetInt("bool"), 1);
    EXPECT_TRUE(store.GetBool("int"));
    EXPECT_EQ(store.GetInt("текст", 9), 9);
    EXPECT_FALSE(preferences.Plain().HasKey("int"));
}

// Whatever shows a text of megabytes, a label or the log, stalls the game for seconds.
TEST(StoreTest, ATextTooLongToShowIsNotKept) {
    const std::string longest(Store::kMaxTextBytes, 'x'), tooLong(Store::kMaxTextBytes + 1, 'x');
    // As a file from elsewhere may hold them.
    const Store::Values written = {{"a", 1}, {"kept", longest}, {"long", tooLong}, {tooLong, 2}, {"z", 3}};
    // One entry has a value a byte over the limit and another such a key. Both disappear, while
    // "z" behind them still arrives, so an overlong entry must not end the reading.
    EXPECT_EQ(DecodeValues(EncodeValues(written)), (Store::Values{{"a", 1}, {"kept", longest}, {"z", 3}}));

    Store store;
    store.SetString("CarName", "Uaz");
    store.SetString("CarName", tooLong);
    store.SetString("kept", longest);
    // A refused text leaves the earlier value in place rather than clearing or shortening it.
    EXPECT_EQ(store.GetString("CarName"), "Uaz");
    EXPECT_EQ(store.GetString("kept"), longest);
}

TEST_F(PreferencesTest, AKillAtAnyMomentLosesNothingThatWasSaved) {
    Random random(3);
    // The last number that a child reported after its Flush succeeded. It carries over from round
    // to round, so each child goes on counting from there.
    int confirmed = -1;
    for (int round = 0; round < 30; ++round) {
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        const pid_t child = fork();
        if (child == 0) {
            Preferences preferences(folder.Path());
            for (int stars = confirmed + 1; SaveStars(preferences, stars); ++stars) {
                // Reported only after the save has returned true, so a number in the pipe is a
                // promise that the disk already holds it.
                if (write(channel[1], &stars, sizeof stars) < 0) break;
            }
            // Leaves without running destructors, which in this forked copy of the test would act
            // on the parent's folder.
            _exit(1);
        }
        // The parent must give up its own writing end, or the draining loop below would never see
        // the end of the pipe and would hang.
        close(channel[1]);
        // Most rounds wait for one whole save, so that the kill lands among saves however slow the machine is.
        if (round % 5 != 0) {
            ASSERT_GT(read(channel[0], &confirmed, sizeof confirmed), 0);
        }
        // Up to about 8 ms, so that the kills fall at different points of a save.
        usleep(random.Int(0, 8000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        // What the child wrote before it died stays in the pipe. Reading to the end leaves the
        // newest number in confirmed, and a failed or empty read leaves it as it was.
        while (read(channel[0], &confirmed, sizeof confirmed) > 0) {
        }
        close(channel[0]);

        const LogCapture log;
        const auto [plain, secured] = Stars();
        // The disk may be ahead of the report, never behind it. With 7 confirmed, a kill between
        // the writing of the two files may leave 8 and 7, which passes; 8 and 6 would be a loss.
        ASSERT_GE(std::min(plain, secured), confirmed) << "round " << round;
        ASSERT_THAT(log.Text(), Not(HasSubstr("damaged")));
    }
}

TEST_F(PreferencesTest, AFullDiskKeepsTheLastSaveAndTheChangeIsWrittenOnceThereIsRoom) {
    SaveStars(1);
    const auto saveOnAFullDisk = [this](int stars, bool thenMakeRoom) {
        SetLogLevel(LogLevel::Error);
        // Writing past the size limit raises this signal, which would end the process. Ignored, it
        // lets the write fail with an error, as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is low. The hard one stays unlimited, so the process may raise the
        // soft one again without special rights.
        rlimit limit{4096, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        Preferences preferences(folder.Path());
        // The second Flush must fail too: success would mean that the refused change had been
        // forgotten instead of kept for the next try.
        const bool refused = !SaveStars(preferences, stars) && !preferences.Flush();
        limit.rlim_cur = RLIM_INFINITY;
        // _exit skips the destructor of preferences, so what reaches the disk comes from the
        // explicit Flush calls alone. Code 0 means that every step went as expected.
        _exit(refused && (!thenMakeRoom || (setrlimit(RLIMIT_FSIZE, &limit) == 0 && preferences.Flush())) ? 0 : 1);
    };
    // EXPECT_EXIT runs the call in a child process, so the limit and the ignored signal do not
    // reach the other tests. The text is looked for in what the child writes to stderr.
    EXPECT_EXIT(saveOnAFullDisk(2, false), testing::ExitedWithCode(0), "cannot save");
    EXPECT_EQ(Stars(), std::pair(1, 1));
    // A failed save must also take away its half-written new file.
    for (const char* name : {"plain.store.new", "protected.store.new"}) EXPECT_FALSE(fs::exists(folder.Path() / name));
    EXPECT_EXIT(saveOnAFullDisk(3, true), testing::ExitedWithCode(0), "cannot save");
    EXPECT_EQ(Stars(), std::pair(3, 3));
}

TEST_F(PreferencesTest, ADamagedFileIsSetAsideAndTheLastGoodCopyLoads) {
    const std::function<void(std::string&)> damages[] = {
        [](std::string& bytes) { bytes.clear(); },      [](std::string& bytes) { bytes.resize(bytes.size() / 2); },
        [](std::string& bytes) { bytes.front() ^= 1; }, [](std::string& bytes) { bytes[bytes.size() / 2] ^= 1; },
        [](std::string& bytes) { bytes.back() ^= 1; },
    };
    // The round is also the number expected at the end of the set-aside names: these files stay in
    // the folder, so every round adds the next number.
    for (int round = 1; const auto& damage : damages) {
        SaveStars(round * 10);
        SaveStars(round * 10 + 1);
        std::map<fs::path, std::string> setAside;
        // The key is damaged along with the stores, so the protected values come back only if the
        // key is recovered as well.
        for (const char* name : {"plain.store", "protected.store", "store.key"}) {
            std::string bytes = ReadFile(folder.Path() / name);
            damage(bytes);
            WriteFile(folder.Path() / name, bytes);
            setAside[folder.Path() / fmt::format("{}.damaged-{}", name, round)] = bytes;
        }
        // In round 1 the saves are 10 and 11. The damaged files held 11, so both stores fall back
        // to the copies with 10.
        EXPECT_EQ(Stars(), std::pair(round * 10, round * 10));
        SaveStars(0);
        // Compared after another save, since neither loading nor saving may change or replace the
        // evidence.
        for (const auto& [file, bytes] : setAside) EXPECT_EQ(ReadFile(file), bytes);
        ++round;
    }
}

TEST_F(PreferencesTest, ADamagedCopyIsSetAsideBehindAnIntactFile) {
    SaveStars(1);
    SaveStars(2);
    for (const char* name : {"plain.store.good", "protected.store.good"}) {
        std::string bytes = ReadFile(folder.Path() / name);
        bytes.back() ^= 1;
        WriteFile(folder.Path() / name, bytes);
    }
    // The main files are intact and give the newest value, 2. The copies behind them are checked
    // during the same load, which is why the damaged ones get renamed although nothing needed
    // them.
    EXPECT_EQ(Stars(), std::pair(2, 2));
    for (const char* name : {"plain.store.good.damaged-1", "protected.store.good.damaged-1"}) {
        EXPECT_TRUE(fs::exists(folder.Path() / name)) << name;
    }
}

/// A file that is there and cannot be read is no damage: the player may only have to give it back its permissions.
TEST_F(PreferencesTest, AFileThatCannotBeReadIsLeftAsItIsAndItsStoreIsNotSaved) {
    // Which of the stores each file holds back: plain, protected.
    const std::tuple<const char*, bool, bool> cases[] = {
        {"plain.store", true, false},
        {"protected.store", false, true},
        {"store.key", false, true},
        {"protected.store.good", false, true},
    };
    // A key that cannot be read holds back the protected store alone. So does its unreadable .good
    // copy, even though the main file beside it is fine.
    for (const auto& [name, plainHeld, protectedHeld] : cases) {
        SaveStars(1);
        SaveStars(2);
        const fs::path file = folder.Path() / name, kept = folder.Path() / "kept";
        fs::rename(file, kept);
        // Even the owner cannot read a folder as a file.
        fs::create_directory(file);
        {
            const LogCapture log;
            Preferences preferences(folder.Path());
            EXPECT_EQ(preferences.Plain().GetInt("stars", -1), plainHeld ? -1 : 2) << name;
            EXPECT_EQ(preferences.Protected().GetInt("stars", -1), protectedHeld ? -1 : 2) << name;
            // Flush reports failure if either store could not be saved, yet the other one is still
            // written, as the values after the repair show.
            EXPECT_FALSE(SaveStars(preferences, 3)) << name;
            EXPECT_THAT(log.Text(), HasSubstr(file.string() + ": ")) << name;
            // The problem is logged once, although the held store was both loaded and asked to
            // save.
            EXPECT_EQ(std::ranges::count(log.Text(), '\n'), 1) << log.Text();
        }
        fs::remove(file);
        fs::rename(kept, file);
        // With the file back in place, the held store still has 2 and the other has the 3 saved
        // meanwhile. For "store.key" that means 3 in plain and 2 in protected.
        EXPECT_EQ(Stars(), std::pair(plainHeld ? 2 : 3, protectedHeld ? 2 : 3)) << name;
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            EXPECT_THAT(entry.path().string(), Not(HasSubstr("damaged")));
        }
    }
}

TEST_F(PreferencesTest, TheFoldersThatItMakesAreTheOwnersAlone) {
    const fs::path player = folder.Path() / "share" / "marvek";
    Preferences preferences(player);
    ASSERT_TRUE(SaveStars(preferences, 1));
    // Both levels were missing, so the parent that was made on the way must be as private as the
    // folder itself.
    for (const fs::path& made : {player.parent_path(), player}) {
        EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all) << made;
    }
}

TEST_F(PreferencesTest, TheProtectedFileShowsNothingAndIsNotAcceptedFromElsewhere) {
    SaveStars(5);
    // Neither the key name nor a run of the ballast may be legible in the file.
    EXPECT_THAT(ReadFile(folder.Path() / "protected.store"), Not(testing::ContainsRegex("stars|xxxxxxxx")));
    for (const auto& file : fs::directory_iterator(folder.Path())) {
        EXPECT_EQ(file.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << file.path();
    }

    // Neither another installation's file nor a well-formed plain one passes.
    for (const char* forged : {"protected.store", "plain.store"}) {
        const TemporaryFolder other;
        // The other folder gets the store file without the key that belongs to it, so the
        // protected store must come up without the value.
        fs::copy(folder.Path() / forged, other.Path() / "protected.store");
        EXPECT_FALSE(Preferences(other.Path()).Protected().HasKey("stars"));
    }
}

using SavingTest = GameTest;

TEST_F(SavingTest, ChangesReachTheDiskUnaskedOnEachOccasion) {
    AddFile("Scenes/yard.scene.json", R"({"objects": []})");
    const std::pair<std::string, std::function<void()>> occasions[] = {
        {"after a while", [this] { game.Wait(1.9); }},
        {"on a scene change", [this] { game.Load("yard"); }},
        {"on a pause", [this] { game.GetEngine().SetPaused(true); }},
        {"on a save", [this] { PlainStore().Save(), game.Frame(); }},
    };
    // Each occasion stores its own name as the value, so a file left by an earlier one cannot pass
    // for this one's write. Nothing lifts the pause again, so the last occasion runs while paused.
    for (const auto& [name, occasion] : occasions) {
        PlainStore().SetString("when", name);
        occasion();
        // The game stands still meanwhile: only the writing thread is waited for.
        const auto written = [&, name = name] {
            std::ifstream stream(game.PlayerFolder() / "plain.store");
            return std::string(std::istreambuf_iterator<char>(stream), {}).find(name) != std::string::npos;
        };
        // Looks every 10 ms for at most about a minute, and stops at the first success, so only a
        // failure is slow.
        for (int tries = 0; tries < 6000 && !written(); ++tries) usleep(10000);
        EXPECT_TRUE(written()) << name;
    }
}

}  // namespace
}  // namespace marvek
