#pragma once

#include <cmath>

#include "engine/render/renderer.h"
#include "playtest/playtest.h"
#include "world/water/surfaces.h"

namespace marvek {

/// How far a water surface's "_Seed" runs on in `seconds` of play, counted on across its return to 0 after 10.
inline float SeedRunIn(Playtest& game, const Water5Ctrl& surface, float seconds) {
    const auto seed = [&] { return surface.Get<Renderer>()->OwnMaterial()->GetFloat("_Seed"); };
    const float before = seed();
    game.Wait(seconds);
    return std::fmod(seed() - before + 10, 10.0f);
}

}  // namespace marvek
