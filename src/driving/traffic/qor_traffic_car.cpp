/*
 * Drives one traffic car along its lane. The road fills in the fields and calls Init; until then
 * the frame and physics handlers do nothing. OnFrame moves the car along its heading, while
 * OnPhysicsStep decides on speed and heading: it looks for obstacles, adjusts the speed, steers to
 * the next lane point and now and then sets the car on the ground. The car goes from node to node
 * through HeadFor, and is removed when it runs out of nodes or gets too far from the player.
 */
#include "driving/traffic/qor_traffic_car.h"

#include "common/ground_distance.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/physics/raycast.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/describe.h"
#include "vehicle/simulation/units.h"
#include "world/sky/sky.h"

namespace marvek {
namespace {

constexpr LayerMask kGround = MaskOf(Layer::kRoad, Layer::kTerrain);
constexpr float kLaneHalfWidth = 1.7f;  ///< m
constexpr float kTurnRate = 2;          ///< 1/s

/// The further from the player, the more seldom a car is set on the ground.
int StepsBetweenGroundChecks(float distance) {
    // Has to run from far to near, as the first match wins: at 250 m the answer is 100, and up to
    // 30 m it is 0, a check on every step.
    static constexpr std::pair<float, int> kBeyond[] = {{600, 1000}, {400, 500}, {200, 100},
                                                        {100, 50},   {60, 10},   {30, 4}};
    for (const auto& [metres, steps] : kBeyond) {
        if (distance > metres) return steps;
    }
    return 0;
}

std::optional<RayHit> GroundUnder(const Vec3& point, float fromAbove) {
    return Raycast({point + kUp * fromAbove, -kUp}, 100, kGround, Triggers::Ignore);
}

}  // namespace

void QorTrafficCar::OnCreate() {
    col = Get<Collider>();
    borzota = Random::Shared().Float(10, 20);
    PlayerTransform = FindRole<DrivingScene>("GameControl")->PlayerCar();
    MeasureWheels();
    ChooseColour();
    CalculateAccelValues();
}

void QorTrafficCar::Init() {
    // Comes first, because HeadFor clears it again when there is no node to drive to.
    valid = true;
    HeadFor(StartNav + navDirection);
}

void QorTrafficCar::OnStart() {
    sky = Find<Sky>("Sky");
    max_speed_ms = max_speed_kmh / kMpsToKmh;
    favorite_speed_ms = Random::Shared().Float(min_speed_kmh / kMpsToKmh, max_speed_ms);
}

void QorTrafficCar::DestroyCar() {
    // Several paths lead here, and the road's count may drop only once per car.
    if (std::exchange(removed_, true)) return;
    valid = false;
    if (road) --road->vehicles;
    Destroy(Owner());
}

void QorTrafficCar::OnFrame() {
    constexpr float kFlashSeconds = 0.4f;
    if (!valid) return;
    Object& car = Owner();
    // With no player the distance is infinite, so the car is removed below.
    pcar_distance = PlayerTransform ? SqrMagnitudeXZ(car.Position(), PlayerTransform->Position()) : kInfinity;
    if (pcar_distance > road->MaxDistance) return DestroyCar();

    max_move_skip = StepsBetweenGroundChecks(pcar_distance);
    car.SetPosition(car.Position() + (car.Forward() * speed_ms + (hasAccel ? accel : Vec3())) * Time::Delta());
    if (emergency && Time::Now() - emergency_switch_time > kFlashSeconds) {
        UpdateEmergency(!emergency_flicker);
        emergency_switch_time = Time::Now();
    }
}

void QorTrafficCar::OnPhysicsStep() {
    constexpr float kWheelsSeenWithin = 250;  // m
    if (!valid || !PlayerTransform) return;
    if (++check_obtacle_skip == 2) {
        CheckObtacle();
        check_obtacle_skip = 0;
    }
    UpdateCurrentSpeed();
    Rule();
    // Rule may have removed the car at the end of the road. `nextNav` is then outside the chain,
    // and SetSpeedLimit would look up a node that does not exist.
    if (!valid) return;

    if (++move_skip > max_move_skip) {
        SetOnGround();
        move_skip = 0;
    }
    const bool near = pcar_distance < kWheelsSeenWithin;
    if (near != wheel_shown) ShowWheels(near);
    if (near) RotateWheels();
    CheckVehicleLight();
    SetSpeedLimit();
}

void QorTrafficCar::CheckObtacle() {
    constexpr float kPlayerSeenWithin = 30;  // m
    const Object& car = Owner();
    LookAtNextCar();
    if (NearestCar) speedDiff2 = speed_ms - NearestCar->speed_ms;
    if (NearestCarTransform) NearestCarDistance = SqrMagnitudeXZ(car.Position(), NearestCarTransform->Position());
    NearestObtacleDistance = NearestCarDistance;
    speedDiff = speedDiff2;

    const Vec3 player = car.PointToLocal(PlayerTransform->Position());
    const bool inLane = std::abs(player.x) < kLaneHalfWidth;
    if (inLane && player.z > 0 && player.z < kPlayerSeenWithin) {
        // Measured along this car's own heading, so an oncoming player counts as negative: at 20
        // m/s against -10 the two close at 30.
        const float playerSpeed = car.DirectionToLocal(PlayerTransform->Get<Rigidbody>()->Velocity()).z;
        // The shorter distance goes with the higher closing speed, even if one comes from the
        // player and the other from the car in front.
        NearestObtacleDistance = std::min(pcar_distance, NearestCarDistance);
        speedDiff = std::max(speed_ms - playerSpeed, speedDiff2);
    }
    // To physics this car stands still, so running into it from behind would be like hitting a wall.
    col->SetTrigger(inLane && player.z < 0 && speed_ms > 1);
}

void QorTrafficCar::LookAtNextCar() {
    constexpr float kCarsSeenWithin = 150;  // m
    const auto isAhead = [this](const Object& other) {
        const float ahead = Owner().PointToLocal(other.Position()).z;
        return ahead > 0 && ahead < kCarsSeenWithin;
    };
    // The car in front is kept for as long as it is there. If it were forgotten between looks, a queue would creep
    // into itself.
    if (!NearestCar || !isAhead(NearestCar->Owner())) {
        NearestCar = {};
        NearestCarTransform = {};
        NearestCarDistance = kNoObstacle;
    }

    // One candidate per call, so a full round of 33 cars takes 33 looks, or 66 physics steps. The
    // list is never empty here, since this car is itself a child of it.
    if (++vc >= AllVehicles->ChildCount()) vc = 0;
    Object& candidate = AllVehicles->Child(vc);
    QorTrafficCar& other = *candidate.Get<QorTrafficCar>();
    if (other.id == id || other.navDirection != navDirection || other.lane != lane || !isAhead(candidate)) return;
    if (SqrMagnitudeXZ(Owner().Position(), candidate.Position()) < NearestCarDistance) {
        NearestCarTransform = candidate;
        NearestCar = other;
    }
}

void QorTrafficCar::UpdateCurrentSpeed() {
    constexpr float kCoasting = 1;  // m/s²
    // The closing speed is added to the wanted gap, so a fast approach brakes earlier. Closing at
    // 10 m/s with a gap of 15 m, the car brakes from 25 m on; at 20 m the rate is 500 / 20.1 +
    // 0.5, about 25 m/s². At equal speeds only the 0.5 is left, which slowly opens the gap. The
    // 0.1 keeps the divisor above zero.
    if (speedDiff + borzota > NearestObtacleDistance) {
        brake(std::abs(speedDiff * 50 / (NearestObtacleDistance + 0.1f)) + 0.5f);
    } else if (speed_ms > favorite_speed_ms) {
        brake(kCoasting);
    } else if (speed_ms < favorite_speed_ms) {
        accelerate(MaxAcceleration());
    }
}

void QorTrafficCar::SetSpeedLimit() {
    const float limit = At(road->ENavs, nextNav)->Speed_Limit / kMpsToKmh;
    // Approaches the limit gradually, so a new limit does not change the speed at a stroke. After
    // PullUp the target is 0, and the car coasts to a stop.
    favorite_speed_ms = Lerp(favorite_speed_ms, std::min(max_speed_ms, limit), Time::Delta());
}

void QorTrafficCar::CalculateAccelValues() {
    accelValues = {40, 17, 10, 4, 2};
    // With 100 / 1250 = 0.08 the bands become 3.2, 1.36, 0.8, 0.32 and 0.16 m/s². At 25 m/s
    // MaxAcceleration takes the third, and from 50 m/s on it gives 0.
    for (float& value : accelValues) value *= power / mass;
}

float QorTrafficCar::MaxAcceleration() const {
    const int band = FloorToInt(speed_ms / 10);
    return HasIndex(accelValues, band) ? accelValues[band] : 0;
}

void QorTrafficCar::Rule() {
    // Just under 4 m from the lane point.
    constexpr float kArrivedWithinSquared = 15;  // m²
    Object& car = Owner();
    const Vec3 way = road->LanePoint(nextNav, lane) - car.Position();
    if (LengthSquared(way) < kArrivedWithinSquared) return SetNextNav();

    const float share = kTurnRate * Time::Delta();
    const Quat steered = Lerp(car.Rotation(), LookRotation(way), share);
    // Turns towards the lane point first, then tilts the result so that its up axis nears the
    // ground's normal. Both go by a small share per step, so the car swings round instead of
    // snapping.
    car.SetRotation(Lerp(steered, FromToRotation(steered * kUp, NormalToGround(car.Position())) * steered, share));
}

void QorTrafficCar::SetNextNav() {
    HeadFor(nextNav + navDirection);
}

// Leaving the chain at either end removes the car: on an oncoming lane node 0 is followed by -1.
void QorTrafficCar::HeadFor(int node) {
    nav = node - navDirection;
    nextNav = node;
    if (!HasIndex(road->ENavs, node)) DestroyCar();
}

void QorTrafficCar::SetOnGround() {
    constexpr float kClearance = 0.02f;  // m
    if (const auto ground = GroundUnder(Owner().Position(), 5)) Owner().SetPosition(ground->point + kUp * kClearance);
}

Vec3 QorTrafficCar::NormalToGround(const Vec3& point) {
    const auto ground = GroundUnder(point, 20);
    return ground ? ground->normal : Vec3();
}

COMPONENT(QorTrafficCar) {
    FIELDS(min_speed_kmh, max_speed_kmh, power, mass, wheels, lights, left_lights, right_lights, colors, parts, body);
    FIELDS(navDirection, lane, id, valid, nav, nextNav, speed_ms, favorite_speed_ms, pcar_distance, emergency,
           SetNight);
    METHODS(DestroyCar);
}

}  // namespace marvek
