#pragma once

#include <gtest/gtest.h>

#include "engine/scene/object.h"

namespace marvek {

/// What a player would find wrong with the active objects at and under `screen`, one line each: text that does not
/// fit its label, a control or text that sticks out of the screen or is clipped, and controls that overlap.
///
/// It passes over pages that are parked wholly off screen, what a scroll view has moved out of sight, the text of
/// input fields, controls behind a modal panel, and touch surfaces that take half of the screen or more.
std::vector<std::string> ScreenProblems(Object& screen);

/// `EXPECT_TRUE(IsTidy(*Find("Canvas")))`; worth doing in both languages, at 4:3 and at 21:9.
testing::AssertionResult IsTidy(Object& screen);

}  // namespace marvek
