/*
 * Three components save drawing: one turns a flat plant to the camera or hides it, one picks
 * between two sets of renderers by squared distance, and one holds a wood at a single level while
 * enabled. The first two get their camera through FindCamera, which keeps one already set.
 */
#include "world/plants/plant_detail.h"

#include "common/ground_distance.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/scene/describe.h"
#include "engine/scene/engine.h"

namespace marvek {

bool FindCamera(Ref<Object>& camera) {
    if (camera) return true;
    if (const Ref<Camera> main = Camera::Main()) camera = main->Owner();
    return static_cast<bool>(camera);
}

void QorVegetable::OnCreate() {
    r = Get<Renderer>();
    if (!r && Owner().ChildCount() > 0) r = Owner().Child(0).Get<Renderer>();
    Show(FindCamera(cam_transform) && CameraDistance() <= far);
    // Each plant draws its own interval, which spreads the checks of plants created together over
    // several frames.
    cc_action = Random::Shared().Int(3, 8);
}

void QorVegetable::OnFrame() {
    if (++cc != cc_action) return;
    cc = 0;
    if (!FindCamera(cam_transform)) return;
    const Vec3 eye = cam_transform->Position();
    if (visible) Owner().LookAt({eye.x, Owner().Position().y, eye.z});
    // Show runs only on a change; at exactly `far` the plant stays as it is.
    if (visible ? CameraDistance() > far : CameraDistance() < far) Show(!visible);
}

void QorVegetable::Show(bool show) {
    visible = show;
    r->SetEnabled(show);
}

float QorVegetable::CameraDistance() const {
    return SqrMagnitudeXZ(cam_transform->Position(), Owner().Position());
}

void Lod2Parts::OnFrame() {
    if (simpleMode) return;
    if (InEditor()) return Show(true, true);
    if (!tr) tr = Owner();
    if (!FindCamera(camTr)) return;
    const float squared = LengthSquared(tr->Position() - camTr->Position());
    // At 30 m the square is 900, between the default 625 and 2500, so both sets show; the limits
    // themselves count as overlap.
    const int state = squared > overlap_far ? kFar : squared < overlap_near ? kNear : kOverlap;
    if (state != lod_state) Enter(state);
}

void Lod2Parts::Enter(int state) {
    lod_state = state;
    Show(state != kFar, state != kNear);
}

void Lod2Parts::Show(bool near, bool far) const {
    for (const auto& [renderers, shown] : {std::pair(&lod0, near), {&lod1, far}}) {
        for (const Ref<Renderer>& renderer : *renderers) {
            if (renderer) renderer->SetEnabled(shown);
        }
    }
}

void Lod2Parts::SwitchMode(bool simple) {
    for (const Ref<Object>& part : complexObjects) {
        if (part) part->SetActive(!simple);
    }
    if (simpleObject) simpleObject->SetActive(simple);
    simpleMode = simple;
}

// The full list is kept before it is cut to its last level, so that OnDisable can put it back; an
// empty list is left as it is.
void FlatWood::OnEnable() {
    levels_ = wood->Levels();
    if (!levels_.empty()) wood->SetLevels({levels_.back()});
}

void FlatWood::OnDisable() {
    if (wood) wood->SetLevels(levels_);
}

COMPONENT(QorVegetable) {
    FIELDS(cam_transform, far, visible, cc, cc_action, r);
    METHODS(SetVisible, SetInvisible);
}

COMPONENT(Lod2Parts) {
    FIELDS(overlap_far, overlap_near, lod0, lod1, complexObjects, simpleObject, tr, camTr, lod_state, simpleMode);
    METHODS(SwitchMode, SwitchLodStateTo0, SwitchLodStateTo1, SwitchLodStateTo2);
}

COMPONENT(FlatWood) {
    FIELDS(wood);
}

}  // namespace marvek
