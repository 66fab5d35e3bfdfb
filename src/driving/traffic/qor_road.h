#pragma once

#include "common/driving_roles.h"
#include "common/shell_roles.h"
#include "engine/assets/template.h"

namespace marvek {

class MarvekSettings;

/// A node of a road. It faces along the road, and its children are its lane points.
class QorNav : public Component {
public:
    int lanesCount = 2;  ///< traffic appears here only on this many of the first lanes
    std::vector<Ref<Object>> lanes;
    float Speed_Limit = 80;  ///< on the way to this node, km/h
};

/// A chain of nodes "Nav0", "Nav1", ... that keeps traffic around the player. Its cars are the children of the scene's
/// "AllVehicles". Spawning is in qor_road.cpp, and the building of a chain from loose nodes in qor_road_chain.cpp.
class QorRoad : public Component, public TrafficLimit, public RoadNodes {
public:
    static constexpr int kHighestDensity = 5;

    std::vector<Asset<Template>> vehicle_sample;
    float VehicleAddInterval = 1;     ///< s
    std::vector<int> ClosedNavs;      ///< where the tow truck never sets a car down
    bool ManualRoad = false;          ///< builds the chain when it is activated, in place of the stored one
    bool CreateRoadFromNavs = false;  ///< these two ask for an authoring operation, in the editor
    bool PutNavsInArray = false;

    std::vector<Ref<Object>> Navs;
    std::vector<Ref<QorNav>> ENavs;
    Ref<QorNav> en1;
    std::vector<int> LanesDirection;  ///< +1 with rising node numbers, -1 against them
    int lanesCount = 0;
    int forwardlanes = 0;
    bool TwoWayRoad = false;

    int TrafficDensity = 1;
    int MaxVehicles = 20;
    int vehicles = 0;         ///< alive now
    int vehId = 0;            ///< the last one given out
    float MinDistance = 400;  ///< cars appear between these two from the player, and vanish beyond the second, m
    float MaxDistance = 800;
    float LastVehicleAddTime = 0;  ///< scene time
    int nav_c = 0;                 ///< the node that was looked at last
    int add_vehicle_at_nav = 0;    ///< the last one found at the right distance

    bool FactoryMode = false;
    bool useTraffic = false;  ///< this mission has traffic

    Ref<Object> AllVehicles;
    Ref<Object> player_car;

    void Activate();
    void OnFrame() override;
    void HalveMaxVehicles() override { MaxVehicles /= 2; }
    const std::vector<Ref<Object>>& NodesAlong() const override { return Navs; }

    bool OpenedNav(int node) const { return std::ranges::count(ClosedNavs, node) == 0; }
    Vec3 LanePoint(int node, int lane) const { return At(At(ENavs, node)->lanes, lane)->Position(); }

    /// Each adds a car if its spot is free: at `add_vehicle_at_nav`, at a given place, at an end, anywhere between.
    void AddRandomNavVehicleNearPlayer(bool useMinDistance);
    void AddVehicle(int node, int lane);
    void AddVehicle();
    void AddRandomNavVehicle();
    static bool CanAddVehicle(const Vec3& point);

    /// Removes the cars that are out of sight, to win back frame rate.
    void ExtraDeleteVehicle();

    int newVehNumber() const;
    int newRandomLaneNumber() const;

    void InitRoad();
    Ref<Object> FindNearestNav(const Object& from) const;
    static void SetOnGround(Object& object);
    static void DestroyAllChildren(Object& parent);

    /// Chains, names and grounds loose nodes, and gives each the lanes of "Nav0".
    void CreateRoadFromNavsM();

    /// Chains nodes by their names.
    void PutNavsInArrayM();

private:
    void FillSurroundings();
    void AddVehicleOnNode(int node, int lane);
    void Spawn(int node, int lane, const Pose& pose);
    bool LaneIsClear(const Vec3& point, int lane) const;
    bool IsForward(int lane) const { return At(LanesDirection, lane) > 0; }
    Quat FacingBack(int node) const;
    float DistanceToPlayer(int node) const;

    /// From "Nav0" on to the nearest node not yet taken, until it holds `length` nodes or none is left.
    void ChainNearest(int length);
    void ReadChain(bool lanesToo);
    void HideMarkers();

    Ref<MarvekSettings> settings;
};

}  // namespace marvek
