#pragma once

#include "engine/render/instanced_renderer.h"

/// What keeps many plants cheap to draw.
namespace marvek {

/// Fills `camera` with the main one's object if it is empty, and tells whether there is one.
bool FindCamera(Ref<Object>& camera);

/// A flat plant, which every few frames turns to the camera, or hides from afar.
class QorVegetable : public Component {
public:
    float far = 300;            ///< by `SqrMagnitudeXZ`, m
    Ref<Object> cam_transform;  ///< the main camera unless set
    Ref<Renderer> r;            ///< its own, or its first child's
    bool visible = true;
    int cc = 0;         ///< frames since the last check
    int cc_action = 0;  ///< and between two

    void SetVisible() { Show(true); }
    void SetInvisible() { Show(false); }

    void OnCreate() override;
    void OnFrame() override;

private:
    void Show(bool show);
    float CameraDistance() const;
};

/// Shows a near set of renderers, a far one, or between them both. In simple mode one flat object stands for all.
class Lod2Parts : public Component {
public:
    enum State { kNear, kOverlap, kFar };

    float overlap_near = 625;  ///< the squared distances between which both sets show, m²
    float overlap_far = 2500;
    std::vector<Ref<Renderer>> lod0, lod1;
    std::vector<Ref<Object>> complexObjects;
    Ref<Object> simpleObject;
    Ref<Object> tr, camTr;  ///< its own object and the main camera unless set

    int lod_state = kNear;
    bool simpleMode = false;

    void SwitchMode(bool simple);
    void SwitchLodStateTo0() { Enter(kNear); }
    void SwitchLodStateTo1() { Enter(kOverlap); }
    void SwitchLodStateTo2() { Enter(kFar); }

    void OnFrame() override;

private:
    void Enter(int state);
    void Show(bool near, bool far) const;
};

/// While it is enabled, a whole wood is drawn at its farthest level of detail. It goes on the wood's `simpleObject`.
class FlatWood : public Component {
public:
    Ref<InstancedRenderer> wood;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<InstancedRenderer::Level> levels_;
};

}  // namespace marvek
