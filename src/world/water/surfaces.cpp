/*
 * Animates water, foam, waves, splashes and boats from the clock. The materials get their motion
 * from two counters, the picture frame of `CausticCounter` and the running seed of `Water5Ctrl`,
 * and a rolling wave uses both. The other types move a mesh or their own object.
 */
#include "world/water/surfaces.h"

#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/scene/describe.h"

namespace marvek {
namespace {

Material& OwnMaterialOf(const Component& component) {
    return *component.Get<Renderer>()->OwnMaterial();
}

void ShowFoamFrame(Material& material, const CausticCounter& counter) {
    material.SetFloat("_CausticX", static_cast<float>(counter.dx) / CausticCounter::kLastFrame);
}

}  // namespace

void CausticCounter::CountFrames() {
    // At 10 fps a step needs more than 0.1 s. One call makes one step at most, so a slow game
    // slows the picture rather than skipping frames.
    if (Time::Now() - last_next_frame_time <= 1 / fps) return;
    last_next_frame_time = Time::Now();
    dx = (dx + 1) % (kLastFrame + 1);
}

void CausticAnimator::OnFrame() {
    CountFrames();
    if (caustic_floor) caustic_floor->SetVector("_CausticXY", {static_cast<float>(dx) * 0.625f, 0, 0, 0});
}

void Pena::OnFrame() {
    CountFrames();
    ShowFoamFrame(OwnMaterialOf(*this), *this);
}

Material& Water5Ctrl::RunSeed(float rate) {
    constexpr float kLastSeed = 10;
    seed += Time::Delta() * rate;
    // Starts again from 0 and drops the excess; at a rate of 1 a run takes about 10 s.
    if (seed > kLastSeed) seed = 0;
    Material& water = OwnMaterialOf(*this);
    water.SetFloat("_Seed", seed);
    return water;
}

void Water5Wave::OnCreate() {
    startScale = Random::Shared().Float(1, 1.3f);
    endPos = Owner().Position();
    startPos = endPos + Owner().Up() * distance;
}

void Water5Wave::OnStart() {
    // Pretends that the wave set out up to one `MovingTime` ago, so that waves made together do
    // not roll in step.
    start_moving_time = Time::Now() - Random::Shared().Float(0, MovingTime);
}

void Water5Wave::OnFrame() {
    constexpr float kBreaksAt = 0.9f;  // of its way
    const float way = (Time::Now() - start_moving_time) / MovingTime;
    // Rises to 1 at nine tenths of the way, then falls to 0 at the end: both 0.45 and 0.95 of the
    // way give 0.5.
    const float alpha = way < kBreaksAt ? way / kBreaksAt : (1 - way) / (1 - kBreaksAt);
    if (way > 1) start_moving_time = Time::Now();
    if (const auto sound = Get<AudioSource>(); sound && way >= kBreaksAt && !sound->Playing()) sound->Play();

    CountFrames();
    Material& water = RunSeed(delta);
    ShowFoamFrame(water, *this);
    water.SetFloat("_Alpha", alpha);
    Owner().SetLocalScale(Vec3(LerpUnclamped(alpha, startScale, 0.8f)));
    Owner().SetPosition(startPos + (endPos - startPos) * way);
}

void PlaneWave::OnStart() {
    mesh = Get<MeshRenderer>()->OwnMesh();
    if (mesh) vertices = mesh->positions;
}

void PlaneWave::OnFrame() {
    constexpr int kVerticesPerFrame = 10;
    constexpr Vec2 kDriftRate{0.35f + 0.26f - 0.18f, 0.25f - 0.31f + 0.23f};  // three winds
    drift_ += kDriftRate * Time::Delta();
    // A mesh of 1000 vertices takes 100 frames for one pass. Without a mesh the list is empty and
    // the loop does not run, so `mesh` is not touched.
    for (int i = 0; i < kVerticesPerFrame && !vertices.empty(); ++i) {
        const Vec2 place = Vec2(vertices[v]) * 50.0f + drift_;
        vertices[v].z = WaveHeight * std::sin(Noise(place.x, place.y)) - 4;
        if (++v < Count(vertices)) continue;
        // The mesh gets the new heights when the pass is complete, so it never shows half of one.
        v = 0;
        mesh->positions = vertices;
        mesh->Changed();
    }
}

void WaterSplashRound::Init(float size) {
    scale = size;
    start_time = Time::SinceSceneLoad();
}

void WaterSplashRound::OnFrame() {
    constexpr float kLifetime = 3;  // s
    const float age = Time::SinceSceneLoad() - start_time;
    // Size grows steadily while the colour fades: with a scale of 2, at 1.5 s the ring is scaled
    // by 3 and its alpha is 0.35.
    Owner().SetLocalScale(Vec3(scale * age));
    OwnMaterialOf(*this).SetMainColor(kBlack.WithAlpha(Lerp(0.7f, 0, age / kLifetime)));
    if (age > kLifetime) Destroy(Owner());
}

void Kater::OnStart() {
    startPos = Owner().Position();
    startA = 2 * Random::Shared().Value();
}

void Kater::OnPhysicsStep() {
    constexpr float kHeave = 0.4f, kRate = 0.8f;  // m, rad/s
    // Reckoned from the starting place each time, so no error adds up; one heave takes about 7.9
    // s.
    Owner().SetPosition(startPos + kUp * (kHeave * std::sin(startA + kRate * Time::SinceSceneLoad())));
}

COMPONENT(CausticAnimator) {
    FIELDS(caustic_floor, fps, dx);
}

COMPONENT(Pena) {
    FIELDS(fps, dx);
}

COMPONENT(Water5Ctrl) {
    FIELDS(seed);
}

COMPONENT(Water5Ocean) {
    FIELDS(seed, delta);
}

COMPONENT(Water5Wave) {
    FIELDS(seed, delta, distance, MovingTime, fps);
}

COMPONENT(PlaneWave) {
    FIELDS(WaveHeight);
}

COMPONENT(WaterSplashRound) {
    FIELDS(scale);
}

COMPONENT(Kater) {}

}  // namespace marvek
