/*
 * Fits the paint smoke to the chosen part by giving each usable mesh an emitter of its own, with a
 * speed, a tint and a burst to suit. It must run before the emitters are played, since it first
 * switches all of them off.
 */
#include "appearance/shop/qor_tuning.h"
#include "engine/core/text.h"
#include "engine/render/effects/particle_emitter.h"

namespace marvek {
namespace {

constexpr float kSmokeSpeed = 0.6f;  ///< m/s
constexpr float kPuffsPerSquareMetre = 5;
constexpr float kThickestAt = 0.1f;  ///< of a puff's life

/// The one body that gets a fifth of the smoke.
bool SmokesThinly(const Object& mesh) {
    const bool shell = mesh.Name() == "kuzov" || mesh.Name() == "kuzov_tuning_arki";
    return shell && mesh.Parent() && Contains(mesh.Parent()->Name(), "Tesla");
}

}  // namespace

void QorTuning::UpdatePlayerCar() {
    for (const Ref<ParticleEmitter>& smoke : paint_smokes) smoke->Owner().SetActive(false);

    int count = 0;
    Color tint = kBlack;
    for (const Ref<Paint>& paint : CarPaints(part)) {
        const auto renderer = paint->Get<MeshRenderer>();
        // A mesh that is passed over uses up no emitter, since the count rises only below this
        // line.
        if (!renderer || !renderer->Running() || paint->Owner().Tag() == kCarbonTag) continue;
        SetSmokeRenderer(count++, *renderer);
        tint = paint->GetActiveColor();
    }
    for (const Ref<ParticleEmitter>& smoke : paint_smokes) {
        // One tint serves all emitters, that of the last usable paint. Puffs fade in over the
        // first tenth of their life and out over the rest.
        smoke->colorOverLife = {{{0, tint.WithAlpha(0)}, {kThickestAt, tint.WithAlpha(1)}, {1, tint.WithAlpha(0)}}};
    }
    SetBurstsFromRenderers();
}

void QorTuning::SetSmokeRenderer(int index, MeshRenderer& renderer) const {
    // Meshes beyond the number of emitters go without smoke.
    if (index >= Count(paint_smokes)) return;
    ParticleEmitter& smoke = *paint_smokes[index];
    // Dividing by the scale keeps the speed the same in the world: at scale 2 the emitter gets
    // 0.3.
    smoke.startSpeed = kSmokeSpeed / renderer.Owner().WorldScale().x;
    smoke.shapeRenderer = renderer;
    smoke.Owner().SetActive(true);
}

void QorTuning::SetBurstsFromRenderers() const {
    for (const Ref<ParticleEmitter>& smoke : paint_smokes) {
        if (!smoke->shapeRenderer) continue;
        const float span = Length(smoke->shapeRenderer->WorldBounds().Size());
        const float density = SmokesThinly(smoke->shapeRenderer->Owner()) ? 1 : kPuffsPerSquareMetre;
        // The burst grows with the square of the bounds' diagonal: 4 m gives 5 * 16 = 80 puffs, or
        // 16 on the thinly smoking body.
        smoke->bursts = {{0, RoundToInt(density * span * span)}};
    }
}

}  // namespace marvek
