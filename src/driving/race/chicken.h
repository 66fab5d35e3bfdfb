#pragma once

#include "common/car_roles.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace marvek {

class Animation;

/// A chicken of a room's map, "chicken0" to "chicken6", that runs about in hops and tumbles when a car hits it. Where
/// the room is held it runs by itself and tells every client its pose; a client's chicken follows those poses.
class Chicken : public Component {
public:
    enum class ChickenMode { OnlineMaster, OnlineShadow, Offline };

    static constexpr float JUMPING_TIME_INTERVAL = 3;  ///< s
    static constexpr float STEP_TIME_INTERVAL = 0.4f;  ///< s
    static constexpr float SENDPOS_INTERVAL = 0.02f;   ///< s
    static constexpr float kTumbleSeconds = 3;
    static constexpr float kTumbleRate = 25;   ///< degrees a frame
    static constexpr float kFreeAhead = 1;     ///< m: nearer than this it turns instead of going on
    static constexpr float kBlocked = 0.6f;    ///< m: nearer than this it moves only up and down
    static constexpr float kOnGround = 0.1f;   ///< m of altitude
    static constexpr float kFollowRate = 5;    ///< 1/s, of the way to a received pose
    static constexpr float kGravity = 0.981f;  ///< m/s², a tenth of the usual, so that a hop is a flutter
    static constexpr float kDrag = 0.05f;      ///< m/s², against its heading
    static constexpr float kHop = 1;           ///< m/s upwards
    static constexpr float kStep = 0.2f;       ///< m/s ahead
    static constexpr float kNoGround = GroundProbe::kNoGround;
    static constexpr float kLookAhead = 100;  ///< m

    Ref<Object> tr;  ///< its own object unless the template says otherwise
    int id = 0;      ///< 0..6
    Vec3 speed;      ///< m/s
    LayerMask interactLM = MaskOf(Layer::kTerrain, Layer::kDefault, Layer::kPlayer, Layer::kTraffic, Layer::kRoad);
    float last_jumping_time = 0;  ///< s, game time
    float last_step_time = 0;     ///< s, game time
    float altitude = 0;           ///< m above the ground
    float floor_height = 0;       ///< m, of the ground below
    float obstacle_distance = 0;  ///< m, ahead
    Ref<Animation> anim;          ///< with the clips "run" and "runAngry"
    ChickenMode mode = ChickenMode::OnlineShadow;
    float last_sendPos_time = 0;             ///< s, game time
    float last_hit_time = 0;                 ///< s, game time
    bool localRotationSpeedEnabled = false;  ///< tumbling after a hit
    Vec3 rotateAxis;                         ///< degrees a frame about each axis, while tumbling

    void OnCreate() override;
    void OnFrame() override;

    /// A received pose. `forward` is the flat way from the chicken to `position`; the yaw goes unused.
    void LerpTo(const Vec3& forward, const Vec3& position, float y_rotation);

    /// Starts the tumble of a hit.
    void Hit();

    bool Tumbling() const { return localRotationSpeedEnabled; }

    /// m: the height of the ground below, or `kNoGround`.
    float GroundHeight() const;
    /// m, along its heading, up to `kLookAhead`.
    float ObstacleDistance() const;

private:
    void Run();
    void ApplyForces();
    void JumpAhead();
    void StepAhead();
    void TurnRandomly();
    void Follow();
    void SendPose();
    void Play(std::string_view clip) const;
    Object& Body() const { return tr ? *tr : Owner(); }
};

}  // namespace marvek
