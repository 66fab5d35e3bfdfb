#pragma once

#include "vehicle/driver/racer_controller.h"
#include "world/figures/weapon.h"

namespace marvek {

/// A figure on foot that goes by itself: round a loop of waypoints, after the player, or to a gun and then at an
/// enemy. It walks its `RacerController` towards `TargetPosition`, and turns its wishes into the animations' speed and
/// direction. A zombie or a human, by `type`; humans also answer triggers.
class IBrain final : public Component, public AnimatorListener {
public:
    enum class Mode { Waypoint, Chase, Armed, Manual };
    enum class Type { Zombie, Human };
    enum class WeapMod { Unarmed, Armed, Reload, Shot };

    static constexpr float kReached = 1;      ///< m: a waypoint this near is passed
    static constexpr float kChaseFar = 10;    ///< m: beyond it a chaser runs
    static constexpr float kChaseSpeed = 5;   ///< m/s
    static constexpr float kFightRange = 2;   ///< m
    static constexpr float kAimingSpeed = 1;  ///< m/s, while it shoots

    Mode mode = Mode::Waypoint;
    Type type = Type::Zombie;
    bool AutoSpeed = false;  ///< `speed` follows the controller's wish
    float speed = 0;         ///< m/s, for the animations
    int Health = 100;        ///< a collision takes one; at 0 the figure lies dead
    Ref<Object> Target;      ///< the current waypoint, gun or enemy; without one the figure stands
    Vec3 TargetPosition;     ///< where it walks, and whose distance drives it; set by the scene, or by a `Pedestrian`

    bool FindWaypoint = false;    ///< collect the waypoints from the object tagged "WaypointBase"
    bool ClosetWaypoint = false;  ///< and begin at the nearest
    std::vector<Ref<Object>> waypoints;
    Ref<Object> Waypoint, waypointmp;  ///< their container; the current one
    Vec3 WaypointPosition;
    float WaypointDistance = 0;  ///< m, to `TargetPosition`
    int currentWaypoint = 0;

    float SpeedDampTime = 0.25f, DirectionDampTime = 0.25f;  ///< s, of the speed and the turn handed to the animations

    Ref<RacerController> rController;
    Ref<Animator> animator;

    Ref<Object> weapon;  ///< the gun that it carries
    int Ammo = 0;        ///< as its gun last said
    int ShootRange = 5;  ///< m
    Ref<Object> Enemy;
    std::vector<Ref<Object>> Enemys;  ///< all those tagged "Enemy" at the start
    WeapMod WeaponMod = WeapMod::Unarmed;
    Ref<Weapon> weascr;

    /// Makes the nearest waypoint the current one; of equals, the first.
    void FindNearWay();

    /// Hands speed and direction to the animations, by the mode's rules.
    void SetupAgentLocomotion();

    bool AgentDone() const { return false; }

    bool Dead() const { return Health == 0; }

    void OnStart() override;
    void OnPhysicsStep() override;
    void OnContactBegin(const Contact& contact) override;
    void OnTriggerEnter(Collider& other) override;
    void OnRootMotion() override;

private:
    void CollectWaypoints();
    void FollowWaypoints();
    void TakeWaypoint(int index);
    void FightArmed();
    void PickUp(Object& gun);
    void Collide();
    void WalkTowardsTarget();

    Locomotion locomotion;
};

}  // namespace marvek
