#pragma once

#include "playtest/playtest.h"

/// Fingers and typing for scripts and tests. All goes through the real input, and takes the frames that it needs.
namespace marvek {

/// The centre of the object in pixels. Throws when a finger there would not reach it.
Vec2 TouchPoint(Object& object);

/// One finger for each object, so that several can be held at once.
void Press(Playtest& game, Object& object);
void Release(Playtest& game, const Object& object);
void Tap(Playtest& game, Object& object);

/// As `Press` and `Release`, for a caller that runs its own frames: the game sees the finger in the next one. The
/// finger can be lifted after its object is gone, and lifting one that is up does nothing.
int PutFingerOn(Object& object);
void LiftFinger(int finger);

/// By pixels, y up. A finger that already holds the object moves and stays down.
void Drag(Playtest& game, Object& object, const Vec2& distance);

/// Into the focused field, which there must be; a line break is the Return key.
void TypeText(Playtest& game, std::string_view text);

}  // namespace marvek
