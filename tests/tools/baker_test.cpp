/*
 * Checks which jobs a bake repeats after a change, and which source files count as part of a
 * recipe's code. Both tests work in a temporary folder and make one change after another, each
 * judged against the state that the last one left, so the steps can't be reordered. The first
 * counts the jobs that `Bake` runs, and the second compares the results of `CodeDigest`.
 */
#include "bake/baker.h"

#include "bake/code_digest.h"
#include "support/game_test.h"

namespace marvek {
namespace {

TEST(Baker, RunsOnlyWhatChangedAndRemovesWhatIsNoLongerMade) {
    const TemporaryFolder folder;
    const BakeOptions options{folder.Path() / "content", folder.Path() / "data"};
    // Plans one job per row of the table, and each job copies the content file of that name to the
    // output. `name` is captured by value because it is local to the loop.
    std::vector<Recipe> recipes = {{"Signs", [](Plan& plan) {
                                        for (const Json& row : plan.Table("signs").Items()) {
                                            const std::string name = row.AsString();
                                            plan.Add(name, [name](Job& job) { job.Write(name, job.Read(name)); });
                                        }
                                    }}};
    // Writes one file, bakes, and tells how many jobs ran. It refers to `recipes` itself, so a
    // code digest set between calls takes effect at the next bake.
    const auto jobsRunAfter = [&](const char* file, const char* text) {
        WriteFile(options.content / file, text);
        return Bake(recipes, options).jobsRun;
    };

    WriteFile(options.content / "stop", "red");
    WriteFile(options.content / "yield", "white");
    EXPECT_EQ(jobsRunAfter("tables/signs.json", R"(["stop", "yield"])"), 2);
    // Writing the same text again runs nothing: contents decide, not the fact that the file was
    // written.
    EXPECT_EQ(jobsRunAfter("stop", "red"), 0);
    EXPECT_EQ(jobsRunAfter("stop", "crimson"), 1);
    EXPECT_EQ(ReadFile(options.data / "stop"), "crimson");
    // No content changes here; a new code digest alone makes both jobs run.
    recipes[0].codeDigest = "second build";
    EXPECT_EQ(jobsRunAfter("stop", "crimson"), 2);

    // The job for "stop" runs again although its own file is the same, because the table that the
    // plan reads has changed. The output of the dropped row has to go, from the index as well as
    // from the folder.
    EXPECT_EQ(jobsRunAfter("tables/signs.json", R"(["stop"])"), 1);
    EXPECT_EQ(ReadFile(options.data / "index.json"), R"(["stop"])");
    EXPECT_FALSE(std::filesystem::exists(options.data / "yield"));

    WriteFile(options.content / "tables/signs.json", "[\n7]");
    EXPECT_THAT(Bake(recipes, options).errors, testing::ElementsAre(testing::HasSubstr("tables/signs.json:2")));
}

TEST(Baker, ARecipesCodeDigestFollowsTheFilesThatItIncludesAndNoOthers) {
    const TemporaryFolder root;
    const auto write = [&root](const char* file, const char* text) { WriteFile(root.Path() / file, text); };
    // The recipe reaches math.h in two steps, through solids.h, so the digest has to follow
    // includes of includes.
    write("tools/bake/signs.cpp", "#include \"bake/mesh/solids.h\"\n#include \"bake/svg.h\"");
    write("tools/bake/svg.h", "");
    write("tools/bake/svg.cpp", "#include \"bake/svg.h\"");
    write("tools/bake/fonts.cpp", "#include \"bake/svg.h\"");
    write("tools/bake/mesh/solids.h", "#include <vector>\n#include \"engine/core/math.h\"");
    write("tools/bake/mesh/solids.cpp", "#include \"bake/mesh/solids.h\"");
    // Expected to count although no header bears its name, because it includes solids.h from the
    // same subfolder. fonts.cpp, directly in tools/bake, includes svg.h and must not count.
    write("tools/bake/mesh/boxes.cpp", "#include \"bake/mesh/solids.h\"");
    write("tools/bake/mesh/lathe.h", "");
    write("tools/bake/mesh/lathe.cpp", "#include \"bake/mesh/lathe.h\"");
    write("src/engine/core/math.h", "");
    write("src/engine/core/math.cpp", "#include \"engine/core/math.h\"");
    write("src/engine/core/clock.h", "");
    write("src/engine/core/clock.cpp", "#include \"engine/core/clock.h\"");

    // Each change in turn, and whether the recipe in signs.cpp must be baked again.
    const std::tuple<const char*, const char*, bool> kChanges[] = {
        {"tools/bake/signs.cpp", "#include \"bake/mesh/solids.h\"\n#include \"bake/svg.h\"\n", true},
        {"tools/bake/svg.cpp", "changed", true},
        {"tools/bake/fonts.cpp", "changed", false},
        {"tools/bake/cars/hull.cpp", "unrelated", false},
        {"tools/bake/mesh/solids.cpp", "changed", true},
        {"tools/bake/mesh/boxes.cpp", "#include \"bake/mesh/solids.h\"\nchanged", true},
        {"tools/bake/mesh/lathe.cpp", "changed", false},
        {"src/engine/core/math.cpp", "changed", true},
        {"src/engine/core/clock.h", "changed", false},
        {"src/engine/core/clock.cpp", "changed", false},
        {"src/engine/core/math.h", "#include \"engine/core/clock.h\"", true},
        {"src/engine/core/clock.cpp", "changed again", true},
    };
    // The path is given as an include would name it, without "tools"; the engine's headers are
    // found below "src" likewise.
    std::string digest = CodeDigest(root.Path(), "bake/signs.cpp");
    // The clock files show why the order matters: changes to them make no difference until math.h
    // includes clock.h, after which a change to clock.cpp does.
    for (const auto& [file, text, changes] : kChanges) {
        SCOPED_TRACE(file);
        write(file, text);
        // Stores the new digest and hands back the old one, so each change is compared with the
        // one just before it.
        const std::string before = std::exchange(digest, CodeDigest(root.Path(), "bake/signs.cpp"));
        EXPECT_EQ(digest != before, changes);
    }
}

}  // namespace
}  // namespace marvek
