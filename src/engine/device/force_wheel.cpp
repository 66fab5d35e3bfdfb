/*
 * Drives a force feedback device through one constant effect that is created at InitDevice and
 * then updated in place. haptic_ is the state that everything hangs on: while it is null the calls
 * do nothing, and while it is set effect_ is a valid effect. SetDeviceForcesXY changes the push,
 * but it is felt only after StartEffect.
 */
#include "engine/device/force_wheel.h"

#include <SDL.h>

#include "engine/core/vector.h"
#include "engine/device/device.h"

namespace marvek {
namespace {

constexpr int kFullAutoCenter = 100;

SDL_HapticEffect SteadyForce(int x, int y) {
    // SDL wants direction and strength apart. For (6000, 0) the force is (0.6, 0), the direction
    // (10000, 0) and the level 0.6 of 32767, which is 19660. Anything stronger than kFullForce is
    // cut to a length of 1.
    const Vec2 force = ClampLength(Vec2(x, y) / static_cast<float>(ForceWheel::kFullForce), 1);
    const Vec2 way = Normalized(force) * static_cast<float>(ForceWheel::kFullForce);
    SDL_HapticEffect effect{};
    effect.type = SDL_HAPTIC_CONSTANT;
    effect.constant.direction = {SDL_HAPTIC_CARTESIAN, {RoundToInt(way.x), RoundToInt(way.y), 0}};
    effect.constant.length = SDL_HAPTIC_INFINITY;
    effect.constant.level = static_cast<Sint16>(RoundToInt(Length(force) * SDL_MAX_SINT16));
    return effect;
}

}  // namespace

void ForceWheel::InitDevice() {
    if (Device::Get().Simulated() || SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;

    for (int index = 0; index < SDL_NumHaptics() && !haptic_; ++index) {
        haptic_ = SDL_HapticOpen(index);
        if (!haptic_) continue;
        SDL_HapticEffect slack = SteadyForce(0, 0);
        effect_ = SDL_HapticNewEffect(haptic_, &slack);
        // Freeing sets haptic_ back to null, which lets the loop try the next device.
        if (effect_ < 0) FreeDevice();
    }
}

void ForceWheel::FreeDevice() {
    if (!haptic_) return;
    if (effect_ >= 0) SDL_HapticDestroyEffect(haptic_, effect_);
    SDL_HapticClose(haptic_);
    haptic_ = nullptr;
}

bool ForceWheel::StartEffect() {
    return haptic_ && SDL_HapticRunEffect(haptic_, effect_, 1) == 0;
}

bool ForceWheel::StopEffect() {
    return haptic_ && SDL_HapticStopEffect(haptic_, effect_) == 0;
}

bool ForceWheel::SetAutoCenter(bool on) {
    return haptic_ && SDL_HapticSetAutocenter(haptic_, on ? kFullAutoCenter : 0) == 0;
}

void ForceWheel::SetDeviceForcesXY(int x, int y) {
    if (!haptic_) return;
    SDL_HapticEffect effect = SteadyForce(x, y);
    SDL_HapticUpdateEffect(haptic_, effect_, &effect);
}

}  // namespace marvek
