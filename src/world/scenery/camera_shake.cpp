/*
 * Sways an object by smooth noise, and mirrors a camera's picture while a component is enabled.
 * `CameraShake` notes its resting place at the start and places the object anew from there on each
 * frame, so the sway cannot add up to a drift.
 */
#include "world/scenery/camera_shake.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/scene/describe.h"

namespace marvek {

// Random starts keep walks of equal speed apart; from one seed, x and y would move as one and sway
// along a diagonal.
NoiseWalk::NoiseWalk(float speed) : seed(Random::Shared().Value(), Random::Shared().Value()), speed(speed) {}

float NoiseWalk::Step() {
    seed += Vec2(1, 1) * speed * Time::Delta();
    return 2 * marvek::Noise(seed.x, seed.y) - 1;
}

void CameraShake::OnStart() {
    initPos = Owner().Position();
    noises_ = {NoiseWalk(bigSpeed), NoiseWalk(bigSpeed), NoiseWalk(smallSpeed), NoiseWalk(smallSpeed)};
}

void CameraShake::OnFrame() {
    if (noises_.empty()) return;
    const float bigX = noises_[0].Step(), bigY = noises_[1].Step();
    const float smallX = noises_[2].Step(), smallY = noises_[3].Step();
    // With the default radii the shift stays within 3 + 0.5 = 3.5 m on x and on y.
    Owner().SetPosition(initPos +
                        Vec3(bigX * bigRadius + smallX * smallRadius, bigY * bigRadius + smallY * smallRadius, 0));
}

COMPONENT(CameraShake) {
    FIELDS(bigRadius, bigSpeed, smallRadius, smallSpeed, initPos);
}

void LRMirror::OnEnable() {
    if (const auto camera = Get<Camera>()) camera->mirrored = true;
}

void LRMirror::OnDisable() {
    if (const auto camera = Get<Camera>()) camera->mirrored = false;
}

COMPONENT(LRMirror) {}

}  // namespace marvek
