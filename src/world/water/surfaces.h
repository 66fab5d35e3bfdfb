#pragma once

#include "common/water_roles.h"
#include "engine/render/mesh_renderer.h"

/// What moves on the water.
namespace marvek {

/// Counts through the 65 frames of a caustic or foam picture.
struct CausticCounter {
    static constexpr int kLastFrame = 64;

    float fps = 10;
    float last_next_frame_time = 0;
    int dx = 0;

    void CountFrames();
};

class CausticAnimator : public Component, public CausticCounter {
public:
    Asset<Material> caustic_floor;

    void OnFrame() override;
};

/// Foam.
class Pena : public Component, public CausticCounter {
public:
    void OnFrame() override;
};

/// Runs its material's "_Seed" from 0 to 10, again and again.
class Water5Ctrl : public Component {
public:
    float seed = 0;

    void OnFrame() override { RunSeed(1); }

protected:
    Material& RunSeed(float rate);
};

class Water5Ocean : public Water5Ctrl {
public:
    float delta = 1;  ///< how fast the seed runs

    void OnFrame() override { RunSeed(delta).SetColor("_Reflection", kWhite); }
};

/// A wave that rolls in along its up axis, and breaks with a sound where it was placed.
class Water5Wave : public Water5Ctrl, public CausticCounter {
public:
    float delta = 1;
    float distance = 0;     ///< from how far out it comes, m
    float MovingTime = 10;  ///< s

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    Vec3 startPos, endPos;
    float startScale = 1;
    float start_moving_time = 0;
};

/// Heaves a mesh that lies in its own x-y plane, a few vertices in each frame.
class PlaneWave : public Component {
public:
    float WaveHeight = 0.5f;

    void OnStart() override;
    void OnFrame() override;

private:
    Asset<Mesh> mesh;
    std::vector<Vec3> vertices;
    Vec2 drift_;  ///< of the noise
    int v = 0;    ///< the next vertex
};

/// The ring that spreads from where the driver goes in.
class WaterSplashRound : public Component, public Splash {
public:
    float scale = 1;  ///< gained each second
    float start_time = 0;

    void Init(float size) override;
    void OnFrame() override;
};

/// A boat that rides the swell.
class Kater : public Component {
public:
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    Vec3 startPos;
    float startA = 0;  ///< its phase, rad
};

}  // namespace marvek
