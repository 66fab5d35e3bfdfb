/*
 * Picks the near model, the far one or neither for one pair of renderers a frame, by the camera's
 * squared distance. OnStart squares the limits once and finds the last index that both lists have;
 * OnFrame steps through the indices in a circle and leaves the choice to Switch.
 */
#include "world/plants/lod_maker.h"

#include "engine/scene/describe.h"
#include "world/scenery/facing.h"

namespace marvek {

void LodMaker::OnStart() {
    camTransform = MainCameraObject();
    Lod1MaxSquareDistance = Square(Lod1MaxDistance);
    Lod0MaxSquareDistance = Square(Lod0MaxDistance);
    if (Lods0.size() != Lods1.size()) {
        LogWarning("{} has {} near models and {} far ones: those without a partner stay as they are", Owner().Name(),
                   Lods0.size(), Lods1.size());
    }
    // With either list empty this is -1, on which OnFrame does nothing.
    max_iteration = static_cast<int>(std::min(Lods0.size(), Lods1.size())) - 1;
}

void LodMaker::OnFrame() {
    if (max_iteration < 0) return;
    if (!camTransform) camTransform = MainCameraObject();
    if (!camTransform) return;
    // It moves on before it looks, so the first frame handles member 1.
    iterator = iterator + 1 > max_iteration ? 0 : iterator + 1;
    Switch(iterator);
}

// With Lod0MaxDistance 20 and Lod1MaxDistance 50, a camera 30 m off gives 900, above 400 and
// within 2500, so the far model shows.
void LodMaker::Switch(int member) {
    MeshRenderer& near = *At(Lods0, member);
    MeshRenderer& far = *At(Lods1, member);
    currentSquareDistance = LengthSquared(camTransform->Position() - near.Owner().Position());
    const bool shown = currentSquareDistance <= Lod1MaxSquareDistance;
    const bool beyondNear = currentSquareDistance > Lod0MaxSquareDistance;
    near.SetEnabled(shown && !beyondNear);
    far.SetEnabled(shown && beyondNear);
}

COMPONENT(LodMaker) {
    FIELDS(camTransform, Lod1MaxDistance, Lod0MaxDistance, Lods0, Lods1, iterator);
}

}  // namespace marvek
