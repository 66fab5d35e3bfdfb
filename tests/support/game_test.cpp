/*
 * Gives tests their ways to put objects and files into the running engine, and ends each test by
 * asking whether the engine met a fault. Spawned objects join the current scene, and added files
 * can be loaded by name.
 */
#include "support/game_test.h"

#include "engine/assets/resources.h"
#include "engine/assets/tree_builder.h"

namespace marvek {

void GameTest::TearDown() {
    const Faults faults = TakeFaults();
    // Shows the first fault, as later ones often follow from it.
    EXPECT_EQ(faults.count, 0) << faults.first;
}

Object& GameTest::Spawn(std::string_view json) {
    return *Scene::Get().Adopt(BuildTree(Json::Parse(json, "test")));
}

void GameTest::AddFile(std::string name, std::string bytes) {
    Resources::Get().AddFile(std::move(name), std::move(bytes));
}

std::filesystem::path SourceFolder() {
    return MARVEK_SOURCE_FOLDER;
}

testing::AssertionResult Near(const Vec3& actual, const Vec3& expected, float tolerance) {
    // A distance that is not a number fails this comparison, so broken positions are reported as
    // apart.
    if (Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << Json(actual).Dump() << " is not within " << tolerance << " of "
                                       << Json(expected).Dump();
}

}  // namespace marvek
