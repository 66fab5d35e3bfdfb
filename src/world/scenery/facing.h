#pragma once

#include "engine/scene/component.h"

namespace marvek {

/// Turns its object to face a camera: every frame, or once when it first becomes active.
class LookAtCamera : public Component {
public:
    Ref<Object> lookAtCamera;  ///< the main camera unless set
    bool lookOnce = false;

    /// Turns towards the camera now.
    void LookCam();

    void OnStart() override;
    void OnFrame() override;
};

/// A picture that turns every frame to face the camera, tilting as well as turning.
class QorSpriteVA : public Component {
public:
    Ref<Object> cam;  ///< the main camera unless set

    void OnCreate() override;
    void OnFrame() override;
};

/// A bonus that spins about the upright through its own place.
class BonusRotator : public Component {
public:
    static constexpr float kTurnRate = 5;  ///< rad/s

    void OnFrame() override;
};

/// A flat cut-out that turns about the upright to face the camera, and only while it is in view: it switches itself
/// on and off as its renderer comes into view and leaves it.
class UnitBillboard : public Component {
public:
    Ref<Object> _transform, _camera;  ///< its own, and the main camera unless set
    Vec3 _target{};                   ///< the camera's place at its own height, of the last frame
    bool _is_true = false;            ///< in view

    void OnCreate() override;
    void OnFrame() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};

/// The main camera's object, or empty.
Ref<Object> MainCameraObject();

}  // namespace marvek
