/*
 * Round trips, damaged input and overrides are checked here for meshes, pictures, cached resources
 * and the layered configuration. Most tests run on a fixture whose `game` owns a player's folder
 * and can be restarted; files are written first, because the configuration tests see a change only
 * after a restart. Damaged data must surface as DataError or an empty result, while a bad
 * configuration file costs a log line and the game still starts.
 */
#include <sys/stat.h>

#include "engine/assets/bitmap.h"
#include "engine/assets/configuration.h"
#include "engine/assets/mesh.h"
#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "support/game_test.h"

namespace marvek {
namespace {

namespace fs = std::filesystem;
using FormatsTest = GameTest;

TEST_F(FormatsTest, AMeshSurvivesGltfAndFacesOutwards) {
    for (Mesh mesh : {CubeMesh(), SphereMesh(4)}) {
        mesh.colors.assign(mesh.positions.size(), {0.5f, 0.25f, 1, 1});
        // The last triangle is listed a second time under its own material, so a mesh with two
        // parts is tested. The indices are copied into the new part before push_back can move the
        // existing ones.
        mesh.parts.push_back({"trim", {mesh.parts[0].indices.end() - 3, mesh.parts[0].indices.end()}});
        const Asset<Mesh> read = Mesh::FromFile({"shape", "shape.glb", mesh.ToGltf()});

        EXPECT_EQ(read->positions, mesh.positions);
        EXPECT_EQ(read->uvs, mesh.uvs);
        EXPECT_NEAR(read->colors.at(0).g, 0.25f, 1e-5f);
        EXPECT_EQ(read->parts.at(0).indices, mesh.parts[0].indices);
        EXPECT_EQ(read->parts.at(1).material, "trim");
        read->RecalculateNormals();
        // The normals have just been worked out from the triangles, and both shapes surround the
        // origin, so a position also points outwards. A winding reversed on the way through the
        // file would make this product negative.
        EXPECT_GT(Dot(read->normals[12], read->positions[12]), 0.4f);
    }
}

TEST_F(FormatsTest, ADamagedModelIsAnErrorAndNeverACrash) {
    const std::string whole = CubeMesh().ToGltf();
    // A fixed seed gives the same damage in each run, so a failure can be repeated.
    Random random(1);
    int refused = 0;
    for (int i = 0; i < 300; ++i) {
        std::string damaged = i % 10 == 0 ? whole.substr(0, random.Int(0, Count(whole))) : whole;
        // An empty text, which a cut at 0 gives, has no character to pick. The digit may equal the
        // one it replaces, so a damaged model may still be readable and success is no failure.
        if (!damaged.empty()) random.Pick(damaged) = static_cast<char>(random.Int('0', '9' + 1));
        try {
            Mesh::FromFile({"shape", "shape.glb", damaged});
        } catch (const DataError& error) {
            EXPECT_THAT(error.what(), testing::StartsWith("shape.glb: "));
            ++refused;
        }
    }
    // Only 30 of the 300 texts are cut short, so cuts alone cannot reach this count; some
    // overwritten bytes must be noticed too.
    EXPECT_GT(refused, 30);
}

TEST_F(FormatsTest, APictureSurvivesPng) {
    Bitmap picture(3, 2, {1, 2, 3, 4});
    // One odd pixel in a corner of a picture that is not square would betray a flip or swapped
    // sides.
    picture.Set(2, 0, {200, 100, 50, 255});
    const std::string png = picture.EncodePng();
    EXPECT_TRUE(std::ranges::equal(Bitmap::Decode(png)->Pixels(), picture.Pixels()));
    // The signature and header chunk of a PNG take 33 bytes, so 40 bytes end inside the next
    // chunk, before any pixel data.
    EXPECT_FALSE(Bitmap::Decode(png.substr(0, 40)));
    // A side over the caller's limit is refused from the header alone.
    EXPECT_TRUE(Bitmap::Decode(png, 3));
    // The picture is 3 wide: a limit of 3 admits it and 2 does not, so the limit is inclusive.
    EXPECT_FALSE(Bitmap::Decode(png, 2));
}

TEST_F(FormatsTest, ResourcesAreSharedListedInNaturalOrderAndReleasedWithTheirScene) {
    // Plain text order would put n10 before n2, and matching by prefix alone would let Notes2 into
    // the list for Notes.
    for (const char* name : {"Notes/n10.json", "Notes/n2.json", "Notes2/n1.json"}) AddFile(name, "{}");
    AddFile("Scenes/yard.scene.json", R"({"objects": []})");
    EXPECT_THAT(Resources::Get().List("Notes", ".json"), testing::ElementsAre("Notes/n2", "Notes/n10"));
    EXPECT_FALSE(TryLoad<Document>("Scenes/../config"));

    const Asset<Document> held = Load<Document>("Notes/n2");
    // Only a weak pointer stays here, so the change of scene may free this document, while `held`
    // must remain the very object that a later Load returns.
    const std::weak_ptr<Document> dropped = Load<Document>("Notes/n10");
    game.Load("yard");
    game.Frame();
    EXPECT_EQ(Load<Document>("Notes/n2"), held);
    EXPECT_TRUE(dropped.expired());
}

TEST_F(FormatsTest, ThePlayersConfigurationOverridesTheGamesAndIsNeverLogged) {
    const std::string version = Configuration::Get().Text("version");
    WriteFile(game.PlayerFolder() / "config.json", R"({"service": {"signingKey": "sesame"}})");
    game.Restart();
    EXPECT_EQ(Configuration::Get().Text("service.signingKey"), "sesame");
    // The player's file does not mention the version, so the files are merged key by key and not
    // replaced whole.
    EXPECT_EQ(Configuration::Get().Text("version"), version);

    const LogCapture log;
    // The text stops inside a string, so it cannot be parsed. The log must say that the file was
    // ignored without quoting its contents.
    WriteFile(game.PlayerFolder() / "config.json", R"({"service": {"signingKey": "sesame)");
    game.Restart();
    EXPECT_THAT(log.Text(), testing::AllOf(testing::HasSubstr("ignored"), testing::Not(testing::HasSubstr("sesame"))));
}

TEST_F(FormatsTest, ASettingForTheRunStandsOverBothAndIsWrittenNowhere) {
    WriteFile(game.PlayerFolder() / "config.json", R"({"service": {"address": "https://a.example"}})");
    game.Restart();
    Configuration::Get().SetForRun("service.address", "http://127.0.0.1:8000");
    // No group named "new" is set up by this test, so the groups along the path are made as
    // needed.
    Configuration::Get().SetForRun("new.deep.key", "x");
    EXPECT_EQ(Configuration::Get().Text("service.address"), "http://127.0.0.1:8000");
    EXPECT_EQ(Configuration::Get().Text("new.deep.key"), "x");
    // The player's file gives only the address, so setting one key of a group must leave its
    // siblings from the game's own configuration visible.
    EXPECT_EQ(Configuration::Get().Text("service.signingKey"), "FdcP841wzMXchyIBDDCLkR");

    // A restart drops what SetForRun set, and the player's value shows again, which proves that
    // the file was not touched.
    game.Restart();
    EXPECT_EQ(Configuration::Get().Text("service.address"), "https://a.example");
}

TEST(PlaytestOptionsTest, TheServiceOptionStandsForTheConfiguredAddress) {
    Playtest game({.service = "http://[::1]:9000"});
    EXPECT_EQ(Configuration::Get().Text("service.address"), "http://[::1]:9000");
    // Unlike a value from SetForRun, the option belongs to the Playtest and so is applied again on
    // restart.
    game.Restart();
    EXPECT_EQ(Configuration::Get().Text("service.address"), "http://[::1]:9000");
}

TEST_F(FormatsTest, APlayersConfigurationThatCannotBeUsedCostsOneLineAndNeverTheStart) {
    const std::string version = Configuration::Get().Text("version");
    const fs::path file = game.PlayerFolder() / "config.json";
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a folder", [&] { fs::create_directory(file); }},
        {"a pipe", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
        {"a device", [&] { fs::create_symlink("/dev/zero", file); }},
        {"junk", [&] { WriteFile(file, "\x01\xff{"); }},
        {"three million keys",
         [&] {
             std::string text = "{";
             for (int i = 0; i < 3'000'000; ++i) fmt::format_to(std::back_inserter(text), "\"k{}\":0,", i);
             // The last comma becomes the closing brace, which leaves well-formed JSON of about 38
             // MB: it is the size that makes it unusable, not the syntax.
             text.back() = '}';
             WriteFile(file, text);
         }},
    };
    for (const auto& [name, make] : cases) {
        make();
        const LogCapture log;
        game.Restart();
        EXPECT_EQ(Configuration::Get().Text("version"), version) << name;
        const std::vector<std::string> lines = Split(log.Text(), '\n');
        EXPECT_EQ(std::ranges::count_if(lines, [](const std::string& line) { return Contains(line, "config.json"); }),
                  1)
            << name << ": " << log.Text();
        // Each case needs the path free for the next one. Removing the link leaves the device
        // itself alone.
        fs::remove(file);
    }
}

}  // namespace
}  // namespace marvek
