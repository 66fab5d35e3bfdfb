/*
 * Animates lights in each frame: one component adds random brightness to material colours, the
 * other turns its object.
 */
#include "world/night/restless_lights.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/scene/describe.h"

namespace marvek {
namespace {

const PropertyId kTint("_TintColor");

}  // namespace

void QorFlickering::OnStart() {
    // Missing materials go first, so that index i means the same material in both lists.
    std::erase(flickeringMaterials, nullptr);
    defColors.clear();
    for (const Asset<Material>& material : flickeringMaterials) defColors.push_back(material->GetColor(kTint));
}

void QorFlickering::OnFrame() {
    const auto flare = [] { return Random::Shared().Float(0, 0.2f); };
    for (int i = 0; i < Count(flickeringMaterials); ++i) {
        // The flare is added to the starting colour, not the current one, so brightness never
        // builds up.
        flickeringMaterials[i]->SetColor(kTint, (At(defColors, i) + Color{flare(), flare(), flare()}).WithAlpha(1));
    }
}

void Migalka::OnFrame() {
    constexpr float kDegreesPerSecond = 300;
    Owner().Rotate(AngleAxis(kDegreesPerSecond * Time::Delta(), kUp));
}

COMPONENT(QorFlickering) {
    FIELDS(flickeringMaterials, defColors);
}

COMPONENT(Migalka) {}

}  // namespace marvek
