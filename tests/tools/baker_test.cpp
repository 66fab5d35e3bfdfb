#include "bake/baker.h"

#include "bake/code_digest.h"
#include "support/game_test.h"

namespace marvek {
namespace {

TEST(Baker, RunsOnlyWhatChangedAndRemovesWhatIsNoLongerMade) {
    const TemporaryFolder folder;
    const BakeOptions options{folder.Path() / "content", folder.Path() / "data"};
    std::vector<Recipe> recipes = {{"Signs", [](Plan& plan) {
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
    recipes[0].codeDigest = "second build";
    EXPECT_EQ(jobsRunAfter("stop", "crimson"), 2);

    EXPECT_EQ(jobsRunAfter("tables/signs.json", R"(["stop"])"), 1);
    EXPECT_EQ(ReadFile(options.data / "index.json"), R"(["stop"])");
    EXPECT_FALSE(std::filesystem::exists(options.data / "yield"));

    WriteFile(options.content / "tables/signs.json", "[\n7]");
    EXPECT_THAT(Bake(recipes, options).errors, testing::ElementsAre(testing::HasSubstr("tables/signs.json:2")));
}

TEST(Baker, ARecipesCodeDigestFollowsTheFoldersThatItIncludesAndNoOthers) {
    const TemporaryFolder root;
    const auto digestAfter = [&root](const char* file, const char* text) {
        WriteFile(root.Path() / file, text);
        return CodeDigest(root.Path(), "bake/signs.cpp");
    };
    WriteFile(root.Path() / "tools/bake/mesh/solids.h", "");
    WriteFile(root.Path() / "tools/bake/mesh/solids.cpp", "#include \"engine/core/math.h\"");
    WriteFile(root.Path() / "src/engine/core/math.h", "");
    const std::string first = digestAfter("tools/bake/signs.cpp", "#include \"bake/mesh/solids.h\"");

    EXPECT_EQ(digestAfter("tools/bake/fonts.cpp", "unrelated"), first);
    EXPECT_EQ(digestAfter("tools/bake/cars/hull.cpp", "unrelated"), first);
    EXPECT_NE(digestAfter("src/engine/core/math.cpp", "changed"), first);
}

}  // namespace
}  // namespace marvek
