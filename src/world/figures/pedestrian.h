#pragma once

#include "world/figures/brain.h"

namespace marvek {

/// A figure on foot by a road. It leads its brain's `TargetPosition` a pace at a time towards the brain's `Target`, so
/// that the figure walks rather than runs; and while a car comes, it keeps that point off the carriageway: one who is
/// on the road hurries to the nearer side, and one who would cross waits at the verge. Far from the camera, where it is
/// not drawn, the figure stands still, which spares its controller's rays and its animations.
class Pedestrian final : public Component {
public:
    float pace = 1.3f;       ///< m ahead of the figure; 0 leads it to the target itself
    std::vector<Vec3> road;  ///< the middle line of the carriageway nearby, in the world
    float halfWidth = 3.5f;  ///< of the carriageway, m
    float clearance = 1.8f;  ///< beyond its edge, where one waits, m
    float lookout = 60;      ///< m: a car that comes within it is waited for
    bool waiting = false;    ///< a car is near, and the figure keeps off the road
    float restBeyond = 150;  ///< m from the main camera: farther off, and off the road, the figure rests unseen
    bool resting = false;

    /// Whether a car moves within `lookout`, or stands within a few metres.
    bool CarNear() const;

    /// Where a point lies by the road: the nearest place on its middle line, and the road's right there.
    struct Place {
        float offset = 0;  ///< to the right of the middle line, m
        Vec2 foot;         ///< x and z
        Vec2 right;
    };
    Place Across(const Vec3& point) const;

    void OnStart() override;
    void OnPhysicsStep() override;

private:
    void Rest(bool rest);
    Vec3 Goal(const Vec3& target) const;
    bool OnTheRoad(const Vec3& point) const;
    Vec3 OffTheRoad(const Vec3& target) const;

    Ref<IBrain> brain;
    Ref<Object> camera;
};

}  // namespace marvek
