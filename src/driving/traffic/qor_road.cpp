/*
 * Keeps a road filled with cars around the player. Activate reads the options, sets the ceiling on
 * cars and makes the first fill. After that OnFrame looks at one node a frame, remembers the last
 * one at the right distance, and once per interval tries to add a car there or, at a low frame
 * rate, removes distant ones. Every way of adding a car ends in Spawn, which makes the last checks
 * and hands the car its road and lane. The count `vehicles` is shared with the cars: Spawn raises
 * it, and a car's DestroyCar lowers it.
 */
#include "driving/traffic/qor_road.h"

#include "common/ground_distance.h"
#include "driving/traffic/qor_traffic_car.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/physics/raycast.h"
#include "engine/scene/describe.h"
#include "engine/store/store.h"
#include "shell/graphics/marvek_settings.h"

namespace marvek {
namespace {

constexpr float kLowestFrameRate = 14;  ///< at or below it, traffic is thinned and not added
constexpr float kOutOfSight = 300;      ///< m

}  // namespace

void QorRoad::Activate() {
    const Store& store = ProtectedStore();
    AllVehicles = Find("AllVehicles");
    settings = Find<MarvekSettings>("MarvekSettings");
    player_car = FindRole<DrivingScene>("GameControl")->PlayerCar();
    TrafficDensity = Clamp(store.GetInt("TrafficDensity", 1), 0, kHighestDensity);
    // 3 cars at density 0, 9 at the default of 1, 33 at 5.
    MaxVehicles = TrafficDensity * 6 + 3;
    FactoryMode = store.GetBool("FactoryMode");
    const int mission = store.GetInt("FactoryMission", 10);
    useTraffic = FactoryMode && (mission == 6 || mission == 7);

    // The chain has to stand before the first car is added, since spawning reads the nodes, their
    // lane points and the lane directions.
    if (ManualRoad) InitRoad();
    if (FactoryMode) return;
    AddVehicle();
    FillSurroundings();
}

// Makes up to MaxVehicles attempts, not cars: a spot that is taken or too close to the player uses
// up an attempt, so the road may start with fewer.
void QorRoad::FillSurroundings() {
    std::vector<int> nearby;
    for (int node = 0; node < Count(Navs); ++node) {
        if (DistanceToPlayer(node) < MaxDistance) nearby.push_back(node);
    }
    for (int attempt = 0; attempt < MaxVehicles && !nearby.empty(); ++attempt) {
        add_vehicle_at_nav = Random::Shared().Pick(nearby);
        AddRandomNavVehicleNearPlayer(/*useMinDistance=*/false);
    }
}

void QorRoad::OnFrame() {
    if (InEditor() && std::exchange(CreateRoadFromNavs, false)) CreateRoadFromNavsM();
    if (InEditor() && std::exchange(PutNavsInArray, false)) PutNavsInArrayM();
    if (!player_car || (FactoryMode && !useTraffic)) return;

    if (Time::SinceSceneLoad() - LastVehicleAddTime > VehicleAddInterval) {
        if (!settings || settings->fps > kLowestFrameRate) {
            AddRandomNavVehicleNearPlayer(/*useMinDistance=*/true);
        } else {
            ExtraDeleteVehicle();
        }
        // Set even if no car could be added, so a failed attempt also waits out a whole interval.
        LastVehicleAddTime = Time::SinceSceneLoad();
    }
    nav_c = (nav_c + 1) % Count(Navs);
    const float distance = DistanceToPlayer(nav_c);
    if (distance > MinDistance && distance < MaxDistance) add_vehicle_at_nav = nav_c;
}

// Measures the distance again, because the player may have moved since OnFrame chose the node. The
// upper bound of Int is left out, so a `lanesCount` of 2 gives lane 0 or 1.
void QorRoad::AddRandomNavVehicleNearPlayer(bool useMinDistance) {
    const float distance = DistanceToPlayer(add_vehicle_at_nav);
    if ((useMinDistance && distance <= MinDistance) || distance >= MaxDistance || vehicles >= MaxVehicles) return;
    AddVehicle(add_vehicle_at_nav, Random::Shared().Int(0, ENavs[add_vehicle_at_nav]->lanesCount));
}

// A forward car stands on the node's lane point, and only its heading is blended towards that of
// the next node; an oncoming car stands anywhere between the two lane points. At the last node
// `next` is the node itself, so nothing is blended. No oncoming car is made at node 0, which has
// no node before it to face.
void QorRoad::AddVehicle(int node, int lane) {
    const float t = Random::Shared().Value();
    const int next = node == 0 || node == Count(Navs) - 1 ? node : node + 1;
    if (IsForward(lane)) {
        Spawn(node, lane, {LanePoint(node, lane), Lerp(Navs[node]->Rotation(), Navs[next]->Rotation(), t)});
    } else if (node > 0) {
        Spawn(node, lane, {Lerp(LanePoint(node, lane), LanePoint(next, lane), t), FacingBack(node)});
    }
}

void QorRoad::AddVehicle() {
    if (vehicles >= MaxVehicles) return;
    const int lane = newRandomLaneNumber();
    AddVehicleOnNode(IsForward(lane) ? 0 : Count(Navs) - 1, lane);
}

void QorRoad::AddRandomNavVehicle() {
    if (vehicles >= MaxVehicles) return;
    const int lane = newRandomLaneNumber();
    // Leaves out both ends: of 10 nodes it draws 1 to 8.
    AddVehicleOnNode(Random::Shared().Int(1, Count(Navs) - 1), lane);
}

void QorRoad::AddVehicleOnNode(int node, int lane) {
    Spawn(node, lane, {LanePoint(node, lane), IsForward(lane) ? Navs[node]->Rotation() : FacingBack(node)});
}

void QorRoad::Spawn(int node, int lane, const Pose& pose) {
    // The first fill takes any node near the player, also the one on which the player's car stands.
    constexpr float kRoomForPlayer = 15;  // m
    if (vehicle_sample.empty() || !CanAddVehicle(pose.position) || !LaneIsClear(pose.position, lane)) return;
    // Needs its own check, because CanAddVehicle sees only the traffic layer and LaneIsClear only
    // the children of `AllVehicles`.
    if (Distance(pose.position, player_car->Position()) < kRoomForPlayer) return;

    const Object& sample = vehicle_sample[newVehNumber()]->Root();
    QorTrafficCar& car = *Instantiate(sample, pose.position, pose.rotation, AllVehicles)->Get<QorTrafficCar>();
    car.StartNav = node;
    car.navDirection = LanesDirection[lane];
    car.road = this;
    car.lane = lane;
    car.id = ++vehId;
    car.AllVehicles = AllVehicles;
    // Counted before Init, which may remove the car at once and take it off the count again: a
    // forward car on the last of 10 nodes would head for node 10, which does not exist.
    ++vehicles;
    car.Init();
}

bool QorRoad::CanAddVehicle(const Vec3& point) {
    constexpr float kHeight = 20;
    return !Raycast({point + kUp * kHeight, -kUp}, kHeight, MaskOf(Layer::kTraffic));
}

bool QorRoad::LaneIsClear(const Vec3& point, int lane) const {
    // A new car starts from rest, and one that comes up the lane sees it only when its round of the other cars comes to
    // it: at 33 cars and 30 m/s, 40 m later. The spot alone is not enough: a car just behind it would drive into the
    // new one, and one just before it would stand inside it.
    constexpr float kClearance = 60;  // m
    for (const Ref<Object>& other : AllVehicles->Children()) {
        const QorTrafficCar& car = *other->Get<QorTrafficCar>();
        if (car.road.Pointer() == this && car.lane == lane && Distance(other->Position(), point) < kClearance)
            return false;
    }
    return true;
}

// Cars of other roads under the same parent are removed too; each one lowers the count of its own
// road.
void QorRoad::ExtraDeleteVehicle() {
    for (const Ref<Object>& car : AllVehicles->Children()) {
        if (Distance(car->Position(), player_car->Position()) > kOutOfSight) car->Get<QorTrafficCar>()->DestroyCar();
    }
}

int QorRoad::newVehNumber() const {
    return Random::Shared().Int(0, Count(vehicle_sample));
}

int QorRoad::newRandomLaneNumber() const {
    return Random::Shared().Int(0, lanesCount);
}

Quat QorRoad::FacingBack(int node) const {
    return LookRotation(At(Navs, node - 1)->Position() - At(Navs, node)->Position());
}

float QorRoad::DistanceToPlayer(int node) const {
    return SqrMagnitudeXZ(At(Navs, node)->Position(), player_car->Position());
}

COMPONENT(QorNav) {
    FIELDS(lanesCount, lanes, Speed_Limit);
}

COMPONENT(QorRoad) {
    FIELDS(vehicle_sample, VehicleAddInterval, ClosedNavs, ManualRoad, CreateRoadFromNavs, PutNavsInArray);
    FIELDS(Navs, ENavs, en1, LanesDirection, lanesCount, forwardlanes, TwoWayRoad);
    FIELDS(TrafficDensity, MaxVehicles, vehicles, vehId, MinDistance, MaxDistance, useTraffic);
    METHODS(AddRandomNavVehicle, ExtraDeleteVehicle, CreateRoadFromNavsM, PutNavsInArrayM);
}

}  // namespace marvek
