#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "playtest/playtest.h"

namespace marvek {

/// A test inside the running engine, with every system and no scene. A fault fails it.
class GameTest : public testing::Test {
protected:
    explicit GameTest(PlaytestOptions options = {}) : game(std::move(options)) {}

    void TearDown() override;

    /// Brings one object to life from its description, written as in a scene file.
    Object& Spawn(std::string_view json);

    /// Adds a file to the game's data, such as "Scenes/yard.scene.json".
    void AddFile(std::string name, std::string bytes);

    Playtest game;
};

/// The root of the repository.
std::filesystem::path SourceFolder();

testing::AssertionResult Near(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f);

}  // namespace marvek
