#include "bake/baker.h"

#include "support/game_test.h"

namespace marvek {
namespace {

TEST(Baker, RunsOnlyWhatChangedAndRemovesWhatIsNoLongerMade) {
    const TemporaryFolder folder;
    BakeOptions options{folder.Path() / "content", folder.Path() / "data", "first build"};
    const std::vector<Recipe> recipes = {{"Signs", [](Plan& plan) {
                                              for (const Json& row : plan.Table("signs").Items()) {
                                                  const std::string name = row.AsString();
                                                  plan.Add(name, [name](Job& job) { job.Write(name, job.Read(name)); });
                                              }
                                          }}};
    const auto jobsRunAfter = [&](const char* file, const char* text) {
        WriteFile(options.content / file, text);
        return Bake(recipes, options).jobsRun;
    };

    WriteFile(options.content / "stop", "red");
    WriteFile(options.content / "yield", "white");
    EXPECT_EQ(jobsRunAfter("tables/signs.json", R"(["stop", "yield"])"), 2);
    EXPECT_EQ(jobsRunAfter("stop", "red"), 0);
    EXPECT_EQ(jobsRunAfter("stop", "crimson"), 1);
    EXPECT_EQ(ReadFile(options.data / "stop"), "crimson");
    options.bakerDigest = "second build";
    EXPECT_EQ(jobsRunAfter("stop", "crimson"), 2);

    EXPECT_EQ(jobsRunAfter("tables/signs.json", R"(["stop"])"), 1);
    EXPECT_EQ(ReadFile(options.data / "index.json"), R"(["stop"])");
    EXPECT_FALSE(std::filesystem::exists(options.data / "yield"));

    WriteFile(options.content / "tables/signs.json", "[\n7]");
    EXPECT_THAT(Bake(recipes, options).errors, testing::ElementsAre(testing::HasSubstr("tables/signs.json:2")));
}

}  // namespace
}  // namespace marvek
