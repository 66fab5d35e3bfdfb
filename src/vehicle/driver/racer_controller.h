#pragma once

#include "common/car_roles.h"
#include "common/water_roles.h"
#include "engine/core/clock.h"
#include "engine/physics/raycast.h"
#include "vehicle/camera/followed_figure.h"
#include "vehicle/controller/roles.h"
#include "vehicle/controls/roles.h"
#include "vehicle/driver/locomotion.h"

namespace marvek {

enum class TerrainStatusAtCoords { psGround, psLowWater, psDeepWater };
enum class ManFollowCameraMode { mcFollowLookAtFront, mcStationaryLookAtPoint };

/// The driver on foot. The animations carry the figure along; this chooses them by the stick and the terrain, and sees
/// to the figure's height, to obstacles and to climbing out of the water.
class RacerController final : public Component,
                              public DriverFigure,
                              public FollowedFigure,
                              public WalkInput,
                              public AnimatorListener {
public:
    static constexpr float kNone = GroundProbe::kNoGround;
    static constexpr float kCameraLag = 1.5f;  ///< m
    static constexpr LayerMask kVehicles = MaskOf(Layer::kPlayer, Layer::kTraffic);
    static constexpr LayerMask interactLM = kVehicles | MaskOf(Layer::kTerrain, Layer::kDefault, Layer::kRoad);

    Ref<Animator> animator;
    Ref<Object> head, spine, r_hand, l_hand;
    std::array<Ref<Object>, 2> foots;
    float ly = 1;  ///< the camera aims this high above the feet, m

    Ref<Object> car;
    bool netShadow = false;   ///< another player's figure, which is given its pose, `actualVelocity` and `depth`
    bool ledByBrain = false;  ///< a brain on the same object feeds the animations and turns the figure

    float water_up = kNone, ground_up = kNone;  ///< heights in the world
    float depth = kNone;                        ///< of the spine under water, m
    Vec3 targetPoint, targetPointAt1m;
    Vec3 desiredVelocity;  ///< what the stick asks for
    Vec3 actualVelocity;   ///< what the animations are given
    TerrainStatusAtCoords terrainUnderFeet{}, terrainAt1m{};
    WhatAroundInfo aroundInfo1m;
    bool stand_on_foots = false;
    bool bodyInWater = false;
    float stand_time_begin = 0;  ///< s

    bool want_jump_in = false, get_grab_pos = false, hang_on_hands = false;
    Vec3 hangPos;  ///< zero when there is none
    Vec3 hang_plane_normal;
    float ntime = 0;  ///< how far the climb has come

    ManFollowCameraMode camMode = ManFollowCameraMode::mcFollowLookAtFront;
    Vec3 camera_stationary_world_pos;
    float camera_max_distance = kCameraLag;

    /// Changes the animator, here and on the other players' copies. `action` is "true", "false", "trigger",
    /// "reset_trigger" or "play". Both may come from a peer: what is unknown does nothing.
    void SetAnimAction(std::string_view action, std::string_view param);

    void UpdateNetShadow(bool remote);
    void LedgeGrabBegin();
    void DiveEnd();

    bool IsAnimState(auto... names) const { return (animator->IsState(names) || ...); }
    bool IsDivePose() const { return IsSwimming() || IsClimbing(); }
    static TerrainStatusAtCoords PointStatusAt(const Vec3& point);

    /// How fast a part of the body rises, m/s, `height` above the ground and `deep` under the surface.
    float SpeedFromDeepAndGroundHeight(float height, float deep) const;

    void StepOutOf(Object& ownCar, bool remote) override;
    /// Just behind the eyes, so that a view from there does not show the sunglasses.
    Vec3 HeadPosition() const override { return head->PointToWorld({0, 0.06f, 0.05f}); }
    float AimHeight() const override { return ly; }
    float LongestCameraLag() const override { return camera_max_distance; }
    std::optional<Vec3> StationaryCameraPoint() const override;

    void OnCreate() override { stand_time_begin = Time::Now(); }
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnRootMotion() override;
    void OnAnimationEvent(std::string_view name) override;

private:
    struct BodyPart {
        Ref<Object> object;
        float share;  ///< of the body's mass
        float lastSpeed = 0;
    };

    static std::optional<RayHit> Solid(const Ray& ray, float length) {
        return Raycast(ray, length, interactLM, Triggers::Ignore);
    }

    bool IsSwimming() const { return IsAnimState("Swim", "SwimFast", "SwimIdle"); }
    bool IsClimbing() const { return IsAnimState("VerticalLedgeGrab"); }
    void Move(const Vec3& offset) { Owner().SetPosition(Owner().Position() + offset); }

    void FillBodyPartsArray();
    void SetKinematic(bool kinematic);

    void GetActualVelocity();
    void ScanWaterUpAndGroundUpAtPlayerCoords();
    void AimAndKeepOffObstacles();
    bool IsWayBlocked(const Vec3& direction, float distance) const;
    bool isObstacleAhead(float distance) const { return IsWayBlocked(Owner().Forward(), distance); }
    void AnimateByTerrain();
    void AnimateOnGround();
    void FollowGround();
    void SetupAgentLocomotion();

    // In racer_in_water.cpp
    void Swim();
    float AllForcesY();
    static void GenerateSplash(const Vec3& position, float size);
    bool CanJumpOutWater() const;
    void GrabIfWant();
    Vec3 GetCornerPosForHang();
    static float GetFloorHeight(const Vec3& point);
    Vec3 handsMiddlPos() const { return (r_hand->Position() + l_hand->Position()) / 2.0f; }
    void ProcessGrab();
    void TakeHold();
    void StandOnLedge();
    void EndGrab();

    Ref<WaterProbe> physics;
    Locomotion locomotion;
    std::vector<BodyPart> bodyParts;
};

}  // namespace marvek
