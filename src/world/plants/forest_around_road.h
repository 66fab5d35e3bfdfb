#pragma once

#include "common/driving_roles.h"
#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/physics/raycast.h"

namespace marvek {

/// The kind of plant that a place is found for.
enum VegetableType { vtGrass, vtTree, vtFir };

/// The ground on which nothing grows: what a material's lower-case name contains where paving, buildings, fences,
/// bridges and cars lie.
// clang-format off
inline const std::vector<std::string> kNoGrowthWords = {
    "fence", "highway", "asphalt", "dirt", "budka", "alu", "alu_black", "nstolb", "beton", "concrete", "house",
    "house2", "dom", "road", "bumper", "garage", "cafel", "musorka", "lada", "limit", "brick", "service", "pebble",
    "plitka_1", "most-uganskaya-ob", "most-ob", "most-ob-2", "most-tura", "asphalt_tumen", "asphalt_tumen_2",
    "asphalt_tumen_3", "asphalt_tumen_4", "asphalt_zebra", "overpass", "border"};
// clang-format on

/// An authoring tool that looks for places for a forest along both sides of the road "Road1": at random stations of
/// each stretch between two nodes, out to what a ray to the side meets, on ground that is not paved or built on.
/// It makes no plants of its own, so a run leaves the scene as it was; clearing `Trees` empties "ScenePlants".
class ForestAroundRoad : public Component {
public:
    std::vector<Asset<Template>> FirExamples, TreeExamples, GrassExamples;
    float SideMaxDistance = 0;  ///< of the ray to the side and of places out from the road, m
    bool Trees = false;         ///< asks for the forest
    bool BrutalDeleteAllTrees = false;
    bool TreesCreated = false;  ///< what was last done about `Trees`
    int TreeCount = 0;          ///< places found by the ray to the side, over the whole road
    int RandomFirs = 0;         ///< and found anywhere within `SideMaxDistance`
    int RandomTrees = 0;
    std::vector<std::string> exclusions = kNoGrowthWords;
    std::string new_object_name;  ///< the lower-case ground material of the last place tested

    Ref<RoadNodes> road;
    Ref<Object> root;  ///< "ScenePlants"
    Ref<Object> tr;

    /// What the last run did, for a look at the work of a tool that leaves nothing behind.
    struct Tally {
        int candidates = 0;  ///< places tested
        int accepted = 0;
        int excluded = 0;  ///< turned down by a word of `exclusions`
        int rays = 0;
        int woodEdges = 0;      ///< rays to the side that met a wood
        float farthestOut = 0;  ///< of the places found by a ray to the side, from the road, m
    };
    Tally tally;

    void CreateTrees();
    void DeleteTrees();
    void CreateNavSectorSide(int n, int treesPerNav, int side);
    void CreateNavSectorSideRandomFirs(int n, int treesPerNav, int side);
    void CreateNavSectorSideRandomTrees(int n, int treesPerNav, int side);
    bool IsValidPlaceAtPoint(const Vec3& point);
    std::string MaterialNameFromHit(const RayHit& hit);

    /// Where a plant of the kind would be made. The tool makes none: the scene's plants are placed by hand or baked.
    void CreateObjectAtPoint(VegetableType vType, const Vec3& pos, int sector);

    // For making plants, which no run does.
    Asset<Template> ExampleOf(const std::vector<Asset<Template>>& objects) const;
    void PlaceObject(Object& transform);
    Vec3 NormalToGround(const Vec3& point);
    void SetOnGround(Object& transform);
    void ClearChilds(Object& transform);
    void RandomizeObject(Object& transform) const;
    Vec3 GetGroundPositionAtPoint(const Vec3& point);
    float AngleDir(const Vec3& fwd, const Vec3& targetDir, const Vec3& up) const;

    void OnFrame() override;

private:
    std::optional<RayHit> Cast(const Ray& ray, float length);
    std::optional<RayHit> CastDown(const Vec3& point, float above, float length);
    bool FindScene();
    void FreePass(int n, int count, int side, VegetableType kind);
    float SegmentLength(int n) const;

    WarningOnce warnings_;
};

}  // namespace marvek
