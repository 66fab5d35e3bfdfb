#pragma once

#include "engine/core/random.h"
#include "engine/render/mesh_renderer.h"

namespace marvek {

/// Where particles are born and which way they fly, in the emitter's own space.
enum class EmitterShape {
    Cone,    ///< on a disc of `radius`, along +z and up to `angle` away from it
    Sphere,  ///< within `radius`, outwards
    Box,     ///< within `boxSize`, along +z
    Mesh,    ///< on the surface of `shapeRenderer`, along its normals; in that renderer's space
};

enum class ParticleSpace {
    World,  ///< they stay behind when the emitter moves
    Local,  ///< they move with it
};

/// Emits, moves and draws small pictures that face the camera. It has a random generator of its own, so it repeats
/// from run to run and leaves the game's chance alone. Without a material, particles are soft puffs.
class ParticleEmitter final : public Renderer {
public:
    struct Burst {
        float time = 0;  ///< s into the cycle
        int count = 0;

        static void Describe(Description<Burst>& type);
    };

    struct Particle {
        Vec3 position;  ///< in the emitter's `space`
        Vec3 velocity;
        float age = 0, lifetime = 0;  ///< s
        float size = 0;
        float roll = 0, spin = 0;  ///< degrees, and degrees a second
        float ground = 0;          ///< the emitter's height in the world when it was born
        unsigned number = 0;       ///< in order of birth
    };

    bool playOnEnable = true;
    bool loop = true;
    float duration = 5;  ///< of a cycle, s
    float rate = 0;      ///< particles a second while it plays
    std::vector<Burst> bursts;
    int maxParticles = 1000;

    EmitterShape shape = EmitterShape::Cone;
    float radius = 0;
    float angle = 25;
    Vec3 boxSize{1};
    Ref<MeshRenderer> shapeRenderer;

    float lifetime = 2;    ///< s
    float startSpeed = 1;  ///< m/s; scaled with the shape
    float startSize = 1;   ///< m across
    float spin = 0;        ///< up to this many degrees a second either way; above 0 they also start turned at random
    float variation = 0;   ///< 0..1: by how much lifetime, speed and size differ between particles
    Color startColor = kWhite;

    ParticleSpace space = ParticleSpace::World;
    float gravity = 0;       ///< m/s² downwards; below 0 they rise
    float drag = 0;          ///< 1/s
    Curve sizeOverLife;      ///< a factor, over 0..1; none when empty
    Gradient colorOverLife;  ///< multiplies `startColor`, over 0..1
    float stretch = 0;       ///< above 0, each is a streak as long as its way in this many seconds
    bool onGround = false;   ///< they grow upwards from the emitter's height, so that the ground does not cut them

    ParticleEmitter() { castShadows = ShadowCasting::Off; }

    /// Starts a cycle, unless it is already looping. Like `Emit`, it does nothing on an inactive object.
    void Play();

    /// Ends emission; the particles live on.
    void Stop() { playing_ = false; }
    void Clear();

    /// At once, whether it plays or not.
    void Emit(int count);

    bool IsPlaying() const { return playing_; }
    int ParticleCount() const { return Count(particles_); }
    const std::vector<Particle>& Particles() const { return particles_; }

    Bounds WorldBounds() const override { return bounds_; }
    void Submit(const View& view, DrawQueue& queue) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

private:
    void RunCycle(float seconds);
    void Move(float seconds);
    void UpdateBounds();
    float SizeOf(const Particle& particle) const;
    Mat4 ToWorld() const;

    std::vector<Particle> particles_;
    std::optional<Random> random_;
    unsigned born_ = 0;
    bool playing_ = false;
    float cycleTime_ = 0;
    float owed_ = 0;  ///< the part of a particle that `rate` has yet to emit

    Bounds bounds_;
    Asset<Mesh> mesh_;
    Asset<Material> puffs_;
};

}  // namespace marvek
