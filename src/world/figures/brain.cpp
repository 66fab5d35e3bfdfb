/*
 * Leads a walking figure by physics steps. In a living figure's step the mode picks a Target, the
 * way to TargetPosition becomes the controller's input, and the controller's wish becomes the
 * animations' speed and angle. WaypointDistance is measured last, so the next step's choices rest
 * on it. Collisions and striking triggers lower Health, and at 0 the step only holds the figure
 * down. Turning comes separately, from the clips' root motion.
 */
#include "world/figures/brain.h"

#include "engine/core/log.h"
#include "engine/physics/contact.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace marvek {
namespace {

/// What moves by itself, and so hits rather than touches: a simulated body, or a car of the traffic, which is moved by
/// its transform. A figure's body is a trigger, so that it gives way to a car instead of throwing it.
bool Strikes(const Collider& other) {
    const Ref<Rigidbody> body = other.AttachedBody();
    return (body && !body->IsKinematic()) || other.Owner().Layer() == Layer::kTraffic;
}

}  // namespace

void IBrain::OnStart() {
    if (!weapon) WeaponMod = WeapMod::Unarmed;
    rController = Owner().Get<RacerController>();
    animator = Owner().Get<Animator>();
    locomotion = Locomotion(animator, SpeedDampTime, DirectionDampTime);
    rController->ledByBrain = true;
    LogInfo("{}: layer Shotgun is {}", Owner().Name(), animator->GetLayerIndex("Shotgun"));
    animator->SetBool(type == Type::Zombie ? "ZombieMod" : "HumanMod", true);

    Enemys = FindAllWithTag("Enemy");
    if (mode == Mode::Chase) Target = FindWithTag("Player");
    if (mode == Mode::Armed) Enemy = FindWithTag(type == Type::Human ? "Zombie" : "Human");
    // Collecting comes before the search for the nearest, which looks only through the list.
    if (FindWaypoint && !Waypoint && mode == Mode::Waypoint) CollectWaypoints();
    if (ClosetWaypoint) FindNearWay();
}

void IBrain::CollectWaypoints() {
    Waypoint = FindWithTag("WaypointBase");
    // With no such object the list stays as it was, and FollowWaypoints looks again at each step.
    if (Waypoint) waypoints = Waypoint->Children();
}

// Squared distances are enough to compare. With an empty list nothing changes. Target is not set
// here: WaypointDistance is 0 by default, so the first step of FollowWaypoints counts as an
// arrival and starts its loop at the index found.
void IBrain::FindNearWay() {
    float nearest = kInfinity;
    for (const Ref<Object>& waypoint : waypoints) {
        const float distance = LengthSquared(waypoint->Position() - Owner().Position());
        if (distance >= nearest) continue;
        nearest = distance;
        waypointmp = waypoint;
    }
    if (!waypointmp) return;
    // The sibling index is later used as an index into the list, so the list must hold the
    // container's children in their order.
    currentWaypoint = waypointmp->SiblingIndex();
    WaypointPosition = waypointmp->Position();
}

void IBrain::OnPhysicsStep() {
    if (Dead()) {
        animator->SetBool("Die", true);
        animator->SetBool("Fight", false);
        // Cleared so that the controller does not walk on with the input of the last living step.
        rController->dx = rController->dy = 0;
    } else {
        if (mode == Mode::Waypoint) FollowWaypoints();
        if (mode == Mode::Armed) FightArmed();
        WalkTowardsTarget();
        SetupAgentLocomotion();
        WaypointDistance = Distance(Owner().Position(), TargetPosition);
    }
    if (animator->GetBool("Die") && Health > 1) animator->SetBool("Die", false);
}

void IBrain::FollowWaypoints() {
    if (FindWaypoint && !Waypoint) CollectWaypoints();
    // On to the first waypoint that is not yet reached, but round the loop once at most: where all are near, the
    // figure keeps to the last that it took, and with none it stands.
    if (WaypointDistance < kReached) {
        // The loop starts with the waypoint just reached. With four waypoints and index 3 reached,
        // it takes 3 again, finds it near, wraps from 4 to 0 and takes 0; if that is 1 m off or
        // more, the break skips the increment and the index stays 0.
        for (int tried = 0; tried < Count(waypoints); ++tried, ++currentWaypoint) {
            if (currentWaypoint >= Count(waypoints) || currentWaypoint < 0) currentWaypoint = 0;
            TakeWaypoint(currentWaypoint);
            if (WaypointDistance >= kReached) break;
        }
    }
    if (speed == 0) AutoSpeed = true;
}

// Refreshes WaypointDistance at once, because the loop in FollowWaypoints tests it next.
// TargetPosition is left to whoever leads the figure.
void IBrain::TakeWaypoint(int index) {
    waypointmp = waypoints[index];
    WaypointPosition = waypointmp->Position();
    Target = waypointmp;
    WaypointDistance = Distance(Owner().Position(), WaypointPosition);
}

// Without an enemy nothing is chosen, not even a gun. An unarmed figure looks for a gun at each
// step and stands while there is none; once armed it makes for the enemy.
void IBrain::FightArmed() {
    if (!Enemy) Enemy = FindWithTag("Enemy");
    if (!Enemy) return;
    if (WeaponMod == WeapMod::Unarmed) {
        Target = FindWithTag("Gun");
    } else if (WeaponMod == WeapMod::Armed) {
        Target = Enemy;
        weascr = weapon->Get<Weapon>();
        Ammo = weascr->Ammo;
        // With the default range of 5, an enemy at 4 m is shot at while rounds remain; at exactly
        // 5 m it is not.
        const bool shooting = WaypointDistance < ShootRange && Ammo > 0;
        animator->SetBool("Shoot", shooting);
        weascr->Shoot = shooting;
        if (shooting) speed = kAimingSpeed;
        // Must run before SetupAgentLocomotion: while shooting, AutoSpeed is off so that the
        // aiming speed is not overwritten, and otherwise the controller's wish takes over again.
        AutoSpeed = !shooting;
    }
}

// Target only decides whether to walk; the way comes from TargetPosition. It is not shortened to
// unit length: a point 3 m ahead and 1 m to the side along +x gives dx = 1 and dy = 3.
void IBrain::WalkTowardsTarget() {
    const Vec3 way = Target ? Owner().DirectionToLocal(TargetPosition - Owner().Position()) : Vec3(0);
    rController->dx = way.x;
    rController->dy = way.z;
}

void IBrain::SetupAgentLocomotion() {
    if (AutoSpeed) speed = Length(rController->desiredVelocity);
    // Between 2 m and 10 m the speed is left alone. With AutoSpeed off, a chaser that set out at 5
    // m/s keeps that until it is nearer than 2 m, and once stopped it stays at 0 until the player
    // is beyond 10 m.
    if (mode == Mode::Chase) {
        if (WaypointDistance > kChaseFar) speed = kChaseSpeed;
        if (WaypointDistance < kFightRange) {
            speed = 0;
            animator->SetBool("Fight", true);
        }
        if (WaypointDistance > kFightRange) animator->SetBool("Fight", false);
    }
    const Vec3 velocity = Owner().DirectionToLocal(rController->desiredVelocity);
    // The angle is in degrees from straight ahead: a local velocity of (1, 0, 1) gives 45.
    locomotion.Do(speed, std::atan2(velocity.x, velocity.z) * 180 / 3.14159f, rController->depth);
}

void IBrain::OnContactBegin(const Contact&) {
    Collide();
}

void IBrain::OnTriggerEnter(Collider& other) {
    if (Strikes(other)) Collide();
    if (type != Type::Human) return;
    const std::string& tag = other.Owner().Tag();
    // The animator's triggers bear the same names as the tags.
    if (tag == "Jump" || tag == "Dive" || tag == "Climb") animator->SetTrigger(tag);
    if (tag == "Gun" && mode == Mode::Armed) PickUp(other.Owner());
}

// One more hit on the dead leaves it dead: health stops at 0.
void IBrain::Collide() {
    Health = std::max(Health - 1, 0);
}

void IBrain::PickUp(Object& gun) {
    animator->SetBool("Pickup", true);
    weapon = &gun;
    // Without its tag the gun is no longer found by FindWithTag("Gun"), so no other figure sets
    // out for it.
    gun.SetTag("Untagged");
    gun.SetParent(Find("GunPlace"), Keep::LocalPose);
    gun.SetLocalPose(Vec3(0), Quat());
    // The gun is no longer a goal; FightArmed sets the enemy as Target at the next step.
    Target = nullptr;
    WeaponMod = WeapMod::Armed;
}

// The controller carries the figure by the clips; the turn is the brain's.
void IBrain::OnRootMotion() {
    // Multiplied on the right, the clip's turn applies in the figure's own frame. Normalizing
    // keeps rounding errors from building up over many steps.
    Owner().SetRotation(Normalized(Owner().Rotation() * animator->RootStep().rotation));
}

COMPONENT(IBrain) {
    FIELDS(mode, type, AutoSpeed, speed, Health, Target, TargetPosition, FindWaypoint, ClosetWaypoint, waypoints);
    FIELDS(Waypoint, waypointmp, WaypointPosition, WaypointDistance, currentWaypoint, SpeedDampTime, DirectionDampTime);
    FIELDS(rController, animator);
    FIELDS(weapon, Ammo, ShootRange, Enemy, Enemys, WeaponMod, weascr);
    METHODS(FindNearWay, SetupAgentLocomotion, AgentDone);
}

}  // namespace marvek
