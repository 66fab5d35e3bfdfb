/*
 * Simulates particles on the CPU and turns them into a mesh of quads for the view that draws them.
 * In OnLateFrame, RunCycle emits, Move ages and moves, and UpdateBounds then measures what is
 * left, so that the bounds include the newborn and leave out the dead. Bursts, the steady rate and
 * outside callers all go through Emit, which keeps to maxParticles. Emit does not touch the
 * bounds; the next OnLateFrame does.
 */
#include "engine/render/effects/particle_emitter.h"

#include "engine/core/clock.h"
#include "engine/render/draw_queue.h"
#include "engine/render/effects/mesh_surface.h"
#include "engine/render/effects/quads.h"
#include "engine/render/graphics.h"
#include "engine/scene/describe.h"

namespace marvek {
namespace {

constexpr float kShortestCycle = 0.01f;  // s

/// Of a puff's radius; the rest is too thin to show where it is cut.
constexpr float kDenseShare = 0.75f;

/// For every shape but a mesh.
Ray PickInShape(const ParticleEmitter& emitter, Random& random) {
    if (emitter.shape == EmitterShape::Box) {
        return {(Vec3{random.Value(), random.Value(), random.Value()} - 0.5f) * emitter.boxSize, kForward};
    }
    if (emitter.shape == EmitterShape::Sphere) {
        const Vec3 point = random.InUnitSphere();
        // The direction comes from the unscaled point, so a radius of 0 still sends particles all
        // ways.
        return {point * emitter.radius, Normalized(point)};
    }
    const Vec2 point = random.InUnitCircle();
    // The tilt grows from the middle outwards: at an angle of 25, a point halfway to the rim
    // leaves at 12.5 degrees. It does not depend on the radius, so a cone of radius 0 spreads too.
    const float tilt = Length(point) * emitter.angle * kDegToRad;
    return {Vec3(point * emitter.radius, 0), Vec3(Normalized(point) * std::sin(tilt), std::cos(tilt))};
}

/// Differs between the emitters of a scene, but not between runs.
std::uint64_t SeedOf(const Object& object) {
    std::uint64_t seed = object.SiblingIndex();
    // Unsigned overflow just wraps, and the cast gives the same seed whether char is signed or
    // not.
    for (const char letter : object.Path()) seed = seed * 131 + static_cast<unsigned char>(letter);
    return seed;
}

}  // namespace

void ParticleEmitter::Play() {
    if (!Running() || (playing_ && loop)) return;
    playing_ = true;
    cycleTime_ = owed_ = 0;
}

void ParticleEmitter::Clear() {
    particles_.clear();
    UpdateBounds();
}

void ParticleEmitter::Emit(int count) {
    count = std::min(count, maxParticles - ParticleCount());
    if (count <= 0 || !Running()) return;

    std::optional<MeshSurface> surface;
    if (shape == EmitterShape::Mesh) {
        if (!shapeRenderer || !shapeRenderer->SharedMesh()) return;
        // Pick reads the last triangle, so a surface without any must not get further.
        if (surface.emplace(*shapeRenderer->SharedMesh()).Empty()) return;
    }
    const Mat4& shapeToWorld = (surface ? shapeRenderer->Owner() : Owner()).LocalToWorld();
    const auto toSpace = [&](const Vec3& point) {
        // The way leads through the world because a mesh shape may belong to another object than
        // the emitter.
        const Vec3 world = TransformPoint(shapeToWorld, point);
        return space == ParticleSpace::World ? world : Owner().PointToLocal(world);
    };

    // The generator outlives Clear and Stop, so a second cycle goes on with new numbers instead of
    // repeating the first.
    Random& random = random_ ? *random_ : random_.emplace(SeedOf(Owner()));
    const auto varied = [&](float value) { return value * random.Float(1 - variation, 1 + variation); };
    for (int i = 0; i < count; ++i) {
        const Ray start = surface ? surface->Pick(random) : PickInShape(*this, random);
        const Vec3 position = toSpace(start.origin);
        // Velocity is the difference of two converted points: the shape's position cancels out
        // while its turn and scale remain, so a scale of 2 doubles the speed. Braced initializers
        // run in order, which keeps the sequence of random draws fixed.
        particles_.push_back({.position = position,
                              .velocity = toSpace(start.At(varied(startSpeed))) - position,
                              .lifetime = varied(lifetime),
                              .size = varied(startSize),
                              .roll = spin > 0 ? random.Float(0, 360) : 0,
                              .spin = random.Float(-spin, spin),
                              .ground = Owner().Position().y,
                              .number = born_++});
    }
}

void ParticleEmitter::OnEnable() {
    Renderer::OnEnable();
    Clear();
    if (playOnEnable) Play();
}

void ParticleEmitter::OnDisable() {
    Stop();
    Clear();
    Renderer::OnDisable();
}

void ParticleEmitter::OnLateFrame() {
    if (!playing_ && particles_.empty()) return;
    if (playing_) RunCycle(Time::Delta());
    Move(Time::Delta());
    UpdateBounds();
}

void ParticleEmitter::RunCycle(float seconds) {
    // A long frame may cross the end of a cycle. With loop on, duration 1, cycleTime_ 0.9 and 0.3
    // s to run, the first pass covers 0.1 and wraps, and the second covers 0.2.
    while (playing_ && seconds > 0) {
        // A duration of 0 would give steps of 0, and a looping emitter would never leave this
        // loop.
        const float length = std::max(duration, kShortestCycle);
        // The lower limit matters when duration is cut below cycleTime_ during play: the step is 0
        // and the cycle ends.
        const float step = Clamp(length - cycleTime_, 0, seconds);
        const bool ends = step < seconds;
        for (const Burst& burst : bursts) {
            // The end is excluded, so that a burst on the border of two steps fires once. One
            // timed at or after the cycle's length does not fire.
            if (burst.time >= cycleTime_ && burst.time < cycleTime_ + step) Emit(burst.count);
        }
        owed_ += rate * step;
        Emit(FloorToInt(owed_));
        // At a rate of 30 and 60 frames a second, every second frame emits one. The whole part
        // goes even if maxParticles held Emit back, so no backlog bursts out later.
        owed_ -= std::floor(owed_);

        seconds -= step;
        cycleTime_ = ends ? 0 : cycleTime_ + step;
        playing_ = loop || !ends;
    }
}

void ParticleEmitter::Move(float seconds) {
    const Vec3 down = space == ParticleSpace::World ? -kUp : Owner().DirectionToLocal(-kUp);
    const Vec3 fall = down * gravity * seconds;
    // Exponential decay slows particles equally however the time is cut into frames; a drag of 1
    // leaves about 37% after a second.
    const float kept = std::exp(-drag * seconds);
    for (Particle& particle : particles_) {
        particle.age += seconds;
        particle.velocity = (particle.velocity + fall) * kept;
        particle.position += particle.velocity * seconds;
        particle.roll += particle.spin * seconds;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleEmitter::UpdateBounds() {
    Bounds centres;
    float largest = 0, fastest = 0;
    for (const Particle& particle : particles_) {
        centres.Include(particle.position);
        largest = std::max(largest, particle.size);
        fastest = std::max(fastest, LengthSquared(particle.velocity));
    }
    // With keys, growth starts at 0, so that a curve staying below 1 gives smaller bounds.
    float growth = sizeOverLife.keys.empty() ? 1 : 0;
    for (const Curve::Key& key : sizeOverLife.keys) growth = std::max(growth, key.value);

    // Without stretch, a rolled quad's corners lie about 0.71 of its size from the centre, so a
    // whole size covers them.
    const float reach = largest * growth + std::sqrt(fastest) * stretch;
    bounds_ = particles_.empty() ? Bounds() : centres.Transformed(ToWorld());
    bounds_ = {bounds_.min - reach, bounds_.max + reach};
    SetListed(!particles_.empty());
}

float ParticleEmitter::SizeOf(const Particle& particle) const {
    return particle.size * (sizeOverLife.keys.empty() ? 1 : sizeOverLife.Evaluate(particle.age / particle.lifetime));
}

Mat4 ParticleEmitter::ToWorld() const {
    return space == ParticleSpace::World ? Mat4(1) : Owner().LocalToWorld();
}

void ParticleEmitter::Submit(const View& view, DrawQueue& queue) {
    if (!mesh_) mesh_ = std::make_shared<Mesh>();
    // The quads face this one view, so they are built anew, and an earlier view's queue must have
    // been drawn by now.
    ClearQuads(*mesh_);
    const Mat4 toWorld = ToWorld();
    const Vec3 viewRight = view.rotation * kRight, viewUp = view.rotation * kUp;
    const int stride = Graphics::Get().GetQuality().particleStride;
    for (const Particle& particle : particles_) {
        // Goes by number of birth, not by index, so that a particle does not flicker as others
        // die.
        if (particle.number % stride != 0) continue;
        Vec3 centre = TransformPoint(toWorld, particle.position);
        const float size = SizeOf(particle);
        // A puff of size 2 keeps its centre at least 0.75 m above the ground.
        if (onGround) centre.y = std::max(centre.y, particle.ground + kDenseShare * size / 2);
        Vec3 right, up;
        if (stretch > 0) {
            // The w of 0 keeps the emitter's position out of the direction.
            const Vec3 way(toWorld * Vec4(particle.velocity * stretch, 0));
            // Square to both the flight and the line of sight, so the streak shows the camera its
            // full width.
            right = Normalized(Cross(way, centre - view.position)) * size;
            up = way + Normalized(way) * size;
        } else {
            const Vec2 turn = Vec2(std::cos(particle.roll * kDegToRad), std::sin(particle.roll * kDegToRad)) * size;
            right = viewRight * turn.x + viewUp * turn.y;
            up = viewUp * turn.x - viewRight * turn.y;
        }
        // At a stride of 2, an alpha of 0.5 ends up as 0.75.
        Color color = startColor * colorOverLife.Evaluate(particle.age / particle.lifetime);
        // It hides as much as it would together with those that are left out.
        if (stride > 1) color.a = 1 - std::pow(1 - color.a, static_cast<float>(stride));
        AddQuad(*mesh_, centre - (right + up) / 2.0f, right, up, color);
    }

    // The quads are already in world space, hence the identity matrix.
    if (SharedMaterial()) return queue.Add(*this, mesh_, Mat4(1));
    if (!puffs_) puffs_ = Load<Material>("Effects/Puff");
    queue.Add(*this, mesh_, {&puffs_, 1}, Mat4(1), bounds_);
}

RECORD(ParticleEmitter::Burst) {
    FIELDS(time, count);
}

ENGINE_COMPONENT(ParticleEmitter) {
    type.Extends<Renderer>();
    FIELDS(playOnEnable, loop, duration, rate, bursts, maxParticles);
    FIELDS(shape, radius, angle, boxSize, shapeRenderer);
    FIELDS(lifetime, startSpeed, startSize, spin, variation, startColor);
    FIELDS(space, gravity, drag, sizeOverLife, colorOverLife, stretch, onGround);
    METHODS(Play, Stop, Clear, Emit);
    type.Property("playing", &ParticleEmitter::IsPlaying);
    type.Property("particleCount", &ParticleEmitter::ParticleCount);
}

}  // namespace marvek
