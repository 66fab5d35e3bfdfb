#pragma once

#include "engine/assets/template.h"
#include "engine/scene/component.h"

namespace marvek {

/// Carries `obj` through the points of `trajectory` in `trajectory_time`, a leg of equal time to each pair of
/// neighbours. The last leg is never flown: from the last but one point it goes on straight as it last moved.
class QorTimeMoving : public Component {
public:
    Ref<Object> obj;
    std::vector<Ref<Object>> trajectory;
    float trajectory_time = 1;  ///< s
    Vec3 speed{};               ///< m a frame, of the last frame

    void StartMove();
    bool Moving() const { return moving_; }

    void OnFrame() override;

private:
    void Follow(float elapsed);

    float startTime_ = 0;  ///< s since the scene loaded
    Vec3 lastPosition_{};
    bool moving_ = false;
};

/// An aircraft that flies from `from` to `to` once and is gone.
class QorPlane : public Component {
public:
    static constexpr float kSpeed = 80;       ///< m/s
    static constexpr float kArrivalSq = 200;  ///< m², of the distance at which it is gone

    Ref<Object> from, to;

    /// Puts it at `from`, facing `to`, and sets it off.
    void Validate();
    bool Flying() const { return validated_; }

    void OnFrame() override;

private:
    bool validated_ = false;
};

/// Sends a copy of `plane` from `from` to `to` the first time anything enters it.
class PlaneTrigger : public Component {
public:
    Asset<Template> plane;  ///< its root has a `QorPlane`
    Ref<Object> from, to;
    bool used = false;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace marvek
