#pragma once

#include "engine/scene/component.h"

/// Small pieces of the test scenes, which a developer uses to try the engine by hand.
namespace marvek {

/// A block that the keys W, S, D and A move forward, back, right and left along its own axes.
class Mycube : public Component {
public:
    static constexpr float kSpeed = 1;  ///< m/s for each held key

    void OnFrame() override;
};

/// Writes to the log how the chat filter cleans a line, so that its rules can be seen at work in the game.
class char_test : public Component {
public:
    /// Long runs of letters and an oath, as a player might write.
    static constexpr std::string_view kSentence = "Приииивет, ты мудак!!!!";

    void OnStart() override;
};

/// On the camera of the black hole's test scene, where it has no behaviour of its own.
class GravityCamera : public Component {};

}  // namespace marvek
