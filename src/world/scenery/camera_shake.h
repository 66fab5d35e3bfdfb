#pragma once

#include "engine/scene/component.h"

namespace marvek {

/// A smooth wander in -1..1 that moves on at `speed` each frame it is stepped.
class NoiseWalk {
public:
    explicit NoiseWalk(float speed);

    /// Call once a frame.
    float Step();

    Vec2 seed;    ///< where it reads the noise field; random at first
    float speed;  ///< noise units per second
};

/// Sways its object about where it first stood: a slow wide wander with a quick small one on top.
class CameraShake : public Component {
public:
    float bigRadius = 3;       ///< m
    float bigSpeed = 0.5f;     ///< noise units per second
    float smallRadius = 0.5f;  ///< m
    float smallSpeed = 2;      ///< noise units per second
    Vec3 initPos{};

    void OnStart() override;
    void OnFrame() override;

    const std::vector<NoiseWalk>& Noises() const { return noises_; }

private:
    std::vector<NoiseWalk> noises_;  ///< big x, big y, small x, small y
};

/// Shows its camera's picture mirrored left to right.
class LRMirror : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace marvek
