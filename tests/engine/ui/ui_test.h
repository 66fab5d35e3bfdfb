#pragma once

#include <fmt/format.h>

#include "engine/ui/ui.h"
#include "playtest/touch.h"
#include "support/game_test.h"

namespace marvek {

class UiTest : public GameTest {
protected:
    using GameTest::GameTest;

    /// A canvas with these children, after its first frame.
    Object& Show(std::string_view children) {
        Object& canvas =
            Spawn(fmt::format(R"({{"name": "Canvas", "components": {{"Canvas": {{}}}}, "children": [{}]}})", children));
        game.Frame();
        return canvas;
    }

    /// The message with which the script fails; empty when it runs through.
    std::string FailureOf(std::string_view script) {
        try {
            game.Run(script);
        } catch (const PlaytestFailure& failure) {
            return failure.what();
        }
        return {};
    }
};

/// Whether the named object covers just these pixels.
inline testing::AssertionResult IsAt(std::string_view name, float x, float y, float width, float height) {
    Ui::UpdateLayouts();
    const Rect box = Find<UiRect>(name)->ScreenRect();
    if (Distance(Vec4(box.position, box.size), Vec4(x, y, width, height)) < 0.05f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << name << " is at " << WriteValue(box).Dump();
}

}  // namespace marvek
