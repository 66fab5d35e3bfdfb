#pragma once

#include "engine/core/color.h"
#include "engine/physics/collider.h"

/// A body of water is an object tagged "water", with a box collider for its volume and a `WaterDescription`.
/// Its surface, for rays, is a collider on the layer Water.
namespace marvek {

class WaterDescription : public Component {
public:
    Color color;  ///< of the murk, seen from inside
    float fog_density = 0.2f;
    float dragForce = 0;
    Ref<Object> water_in;  ///< what shows around the camera while it is inside; optional
    float water_in_start_y = 0;

    void OnCreate() override;
};

/// Strictly inside the box, however its object is turned and scaled.
bool PointInOABB(const Vec3& point, const BoxCollider& box);

/// The volumes of the water that is in the scene now.
std::vector<Ref<BoxCollider>> FindWaterBoxes();

/// Finds out whether something is in water by testing one volume in each frame.
class WaterRound {
public:
    struct Step {
        std::optional<bool> wasInWater;  ///< the answer of the round that has just ended, if one has
        Ref<BoxCollider> area;           ///< the one that was tested; empty when there is none
        bool inside = false;
    };

    /// Each round takes the volumes anew, so it follows maps that come and go.
    Step Advance(const Vec3& point);

private:
    std::vector<Ref<BoxCollider>> was;
    int cc = 0;
    bool was_in_water = false;
};

}  // namespace marvek
