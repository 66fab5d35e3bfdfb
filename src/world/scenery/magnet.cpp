/*
 * Moves another object so that its child handle lands on this one, and can put it back later.
 * Enabling picks the target, saves its pose and then pulls; disabling restores that pose, so the
 * saving has to come before the pull.
 */
#include "world/scenery/magnet.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace marvek {

Ref<Object> Magnet::RecursiveFindChild(const Object& parent, std::string_view childName) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        Object& child = parent.Child(i);
        if (child.Name() == childName) return &child;
        if (const Ref<Object> found = RecursiveFindChild(child, childName)) return found;
    }
    return {};
}

Ref<Object> Magnet::FindTarget() const {
    switch (getPointMode) {
        case GetPointMode::nameInRoot:
            return RecursiveFindChild(Owner().Root(), pointToMagnet);
        case GetPointMode::nameGlobal:
            return Find(pointToMagnet);
    }
    return target;
}

void Magnet::OnEnable() {
    LogInfo("Magnet.OnEnable.1");
    // Replaces `target` even when the name finds nothing; it is then empty, and `OnDisable()`
    // leaves everything alone.
    target = FindTarget();
    if (!target) return;
    LogInfo("Magnet.OnEnable.2");
    pointOldPosition = target->Position();
    pointOldRotation = target->Rotation();
    Pull();
}

/// Moves first and turns afterwards, so that with `applyRotation` the handle need not end on the point.
void Magnet::Pull() {
    const Ref<Object> handle = target->FindChild(kHandle);
    if (!handle) {
        LogWarning("{} cannot pull {}, which has no child \"{}\"", Owner().Path(), target->Path(), kHandle);
        return;
    }
    // Shifts the whole target by the gap between handle and magnet: a target at x 10 with its
    // handle at 12 and the magnet at 20 goes to 18, which brings the handle to 20.
    target->SetPosition(target->Position() + Owner().Position() - handle->Position());
    if (applyRotation) target->SetRotation(Owner().Rotation());
}

void Magnet::OnDisable() {
    if (!useOnDisable || !target) return;
    target->SetPosition(pointOldPosition);
    // Without `applyRotation` the pull did not turn the target, so there is no turn to undo.
    if (applyRotation) target->SetRotation(pointOldRotation);
}

COMPONENT(Magnet) {
    FIELDS(pointToMagnet, useOnDisable, applyRotation, getPointMode, pointOldPosition, pointOldRotation, target);
}

}  // namespace marvek
