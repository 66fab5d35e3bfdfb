/*
 * Searches both sides of a road for places where plants could stand, and tallies the result
 * without making any. CreateTrees() finds the road, then for each stretch between two nodes runs
 * one pass guided by side rays and two that scatter freely. Each candidate goes through
 * IsValidPlaceAtPoint(), which casts down and checks the ground material, and those that pass
 * reach CreateObjectAtPoint(), which only counts them. The rays all go through Cast(), so that the
 * tally holds their number.
 */
#include "world/plants/forest_around_road.h"

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "world/plants/forest_formula.h"
#include "world/plants/forest_tools.h"

namespace marvek {
namespace {

constexpr float kSideRayHeight = 2;                       // above the node, m
constexpr float kGroundTestAbove = 20, kGroundTest = 50;  // m
constexpr float kGroundAbove = 20, kGroundReach = 100;    // of the rays that find the ground's height and slope, m
constexpr float kPlaceAbove = 5, kPlaceReach = 15;        // m
constexpr float kAboveGround = 0.02f;                     // m
constexpr float kLeastScale = 0.8f, kMostScale = 1.2f;

/// The ground words that say a ray to the side met the edge of a wood.
constexpr std::string_view kWoodWords[] = {"forest", "fir", "sosna"};

bool NamesWood(const std::string& lowerName) {
    return std::ranges::any_of(kWoodWords, [&](std::string_view word) { return Contains(lowerName, word); });
}

}  // namespace

void ForestAroundRoad::OnFrame() {
    FollowForestRequests(*this);
}

bool ForestAroundRoad::FindScene() {
    tr = Owner();
    root = Find("ScenePlants");
    road = FindRole<RoadNodes>("Road1");
    // Both lookups are made before either is tested, so one run reports everything that is
    // missing.
    if (!root) LogError("the forest has no \"ScenePlants\" to grow under");
    if (!road) LogError("the forest has no road \"Road1\" to grow along");
    return root && road;
}

void ForestAroundRoad::CreateTrees() {
    // Cleared at the start, so that the tally and the one-time warnings belong to this run alone.
    tally = {};
    warnings_.Clear();
    if (!FindScene()) return;
    const int navs = Count(road->NodesAlong());
    if (navs == 0) {
        LogWarning("the road \"Road1\" has no nodes to grow a forest along");
        return;
    }
    // Shares are whole numbers per node and side. With 1000 trees and 11 nodes the share is 90,
    // tried on both sides of 10 stretches: 1800 candidates. A count below the number of nodes
    // gives 0.
    const int treesPerNav = TreeCount / navs, firsPerNav = RandomFirs / navs, randomTreesPerNav = RandomTrees / navs;
    LogInfo("CreateTrees. treesPerNav = {}", treesPerNav);
    // The last node only ends a stretch; SegmentLength() reads node n + 1.
    for (int n = 0; n + 1 < navs; ++n) {
        for (const int side : {-1, 1}) CreateNavSectorSide(n, treesPerNav, side);
        for (const int side : {-1, 1}) CreateNavSectorSideRandomFirs(n, firsPerNav, side);
        for (const int side : {-1, 1}) CreateNavSectorSideRandomTrees(n, randomTreesPerNav, side);
    }
}

float ForestAroundRoad::SegmentLength(int n) const {
    const std::vector<Ref<Object>>& navs = road->NodesAlong();
    return Distance(At(navs, n)->Position(), At(navs, n + 1)->Position());
}

void ForestAroundRoad::CreateNavSectorSide(int n, int treesPerNav, int side) {
    const float length = SegmentLength(n);
    const Object& nav = *At(road->NodesAlong(), n);
    Random& random = Random::Shared();
    for (int tree = 0; tree < treesPerNav; ++tree) {
        const float along = random.Between(0, length);
        // The station lies on the node's forward line, not on the line to the next node.
        const Vec3 origin = nav.Position() + nav.Forward() * along + kUp * kSideRayHeight;
        const Vec3 direction = SideDirection(nav.Right(), side);
        // A node whose right points straight up has no side to look to: no ray is cast and the
        // full SideMaxDistance counts as free.
        const std::optional<RayHit> hit =
            direction == Vec3(0) ? std::nullopt : Cast({origin, direction}, SideMaxDistance);
        const float reach = hit ? Distance(origin, hit->point) : SideMaxDistance;
        const bool woodEdge = hit && NamesWood(ToLower(MaterialNameFromHit(*hit)));
        tally.woodEdges += woodEdge;
        // With 40 m free, a draw of 3 gives places up to 20 m out, a draw of 8 up to 40 m.
        const float out = random.Between(0, SideOffsetLimit(reach, random.Int(0, kSideDraws)));
        tally.farthestOut = std::max(tally.farthestOut, out);
        const Vec3 place = nav.PointToWorld({out * side, 0, along});
        // By the edge of a wood, the wood goes on; elsewhere the roadside has its leaf trees.
        if (IsValidPlaceAtPoint(place)) CreateObjectAtPoint(woodEdge ? vtFir : vtTree, place, n);
    }
}

// Casts no side ray, so a place may lie beyond a wall or the edge of a wood; only the ground test
// can turn it down.
void ForestAroundRoad::FreePass(int n, int count, int side, VegetableType kind) {
    const float length = SegmentLength(n);
    const Object& nav = *At(road->NodesAlong(), n);
    Random& random = Random::Shared();
    for (int plant = 0; plant < count; ++plant) {
        const float along = random.Between(0, length);
        const float out = random.Between(0, SideMaxDistance);
        const Vec3 place = nav.PointToWorld({out * side, 0, along});
        if (IsValidPlaceAtPoint(place)) CreateObjectAtPoint(kind, place, n);
    }
}

void ForestAroundRoad::CreateNavSectorSideRandomFirs(int n, int treesPerNav, int side) {
    FreePass(n, treesPerNav, side, vtFir);
}

void ForestAroundRoad::CreateNavSectorSideRandomTrees(int n, int treesPerNav, int side) {
    FreePass(n, treesPerNav, side, vtTree);
}

bool ForestAroundRoad::IsValidPlaceAtPoint(const Vec3& point) {
    ++tally.candidates;
    new_object_name.clear();
    // The ray starts 20 m above and is 50 m long, so ground down to 30 m below the point is found.
    const std::optional<RayHit> hit = CastDown(point, kGroundTestAbove, kGroundTest);
    if (!hit || !hit->collider->Owner().Get<MeshRenderer>()) return false;
    new_object_name = ToLower(MaterialNameFromHit(*hit));
    // Ground with no material name matches no word and so passes.
    const bool bare = HasAnyWord(new_object_name, exclusions);
    tally.excluded += bare;
    return !bare;
}

std::string ForestAroundRoad::MaterialNameFromHit(const RayHit& hit) {
    // The qualifier is needed: the bare name would find this one-argument member and not the free
    // function.
    return marvek::MaterialNameFromHit(hit, warnings_);
}

void ForestAroundRoad::CreateObjectAtPoint(VegetableType, const Vec3&, int) {
    ++tally.accepted;
}

void ForestAroundRoad::DeleteTrees() {
    LogInfo("DeleteTrees");
    // root is looked up by CreateTrees(); while it is unset nothing is destroyed.
    if (root) DestroyChildrenNow(*root);
}

std::optional<RayHit> ForestAroundRoad::Cast(const Ray& ray, float length) {
    ++tally.rays;
    return Raycast(ray, length, kDefaultRayLayers);
}

std::optional<RayHit> ForestAroundRoad::CastDown(const Vec3& point, float above, float length) {
    return Cast({point + kUp * above, -kUp}, length);
}

Asset<Template> ForestAroundRoad::ExampleOf(const std::vector<Asset<Template>>& objects) const {
    return objects.empty() ? nullptr : At(objects, Random::Shared().Int(0, Count(objects)));
}

void ForestAroundRoad::PlaceObject(Object& transform) {
    // This ray only asks whether ground lies within 10 m below; the slope comes from a second,
    // longer ray.
    if (!CastDown(transform.Position(), kPlaceAbove, kPlaceReach)) return;
    const Quat upright = LookRotation(transform.Forward(), kUp);
    transform.SetRotation(FromToRotation(transform.Up(), NormalToGround(transform.Position())) * upright);
}

Vec3 ForestAroundRoad::NormalToGround(const Vec3& point) {
    const std::optional<RayHit> hit = CastDown(point, kGroundAbove, kGroundReach);
    return hit ? hit->normal : Vec3(0);
}

void ForestAroundRoad::SetOnGround(Object& transform) {
    const Vec3 place = transform.Position();
    if (const std::optional<RayHit> hit = CastDown(place, kGroundAbove, kGroundReach)) {
        transform.SetPosition({place.x, hit->point.y + kAboveGround, place.z});
    }
}

void ForestAroundRoad::ClearChilds(Object& transform) {
    DestroyChildrenNow(transform);
}

void ForestAroundRoad::RandomizeObject(Object& transform) const {
    Random& random = Random::Shared();
    transform.Rotate(AngleAxis(random.Between(0, 360), kUp));
    // The factor applies to the present scale, so repeated calls multiply up.
    transform.SetLocalScale(transform.LocalScale() * random.Between(kLeastScale, kMostScale));
}

Vec3 ForestAroundRoad::GetGroundPositionAtPoint(const Vec3& point) {
    // Looks 30 m down at most, where SetOnGround() looks 80 m, and returns the point itself when
    // nothing is met.
    const std::optional<RayHit> hit = CastDown(point, kGroundAbove, kGroundTest);
    return hit ? hit->point : point;
}

float ForestAroundRoad::AngleDir(const Vec3& fwd, const Vec3& targetDir, const Vec3& up) const {
    return marvek::AngleDir(fwd, targetDir, up);
}

COMPONENT(ForestAroundRoad) {
    FIELDS(FirExamples, TreeExamples, GrassExamples, SideMaxDistance, Trees, BrutalDeleteAllTrees, TreesCreated);
    FIELDS(TreeCount, RandomFirs, RandomTrees, exclusions, new_object_name);
    METHODS(CreateTrees, DeleteTrees);
}

}  // namespace marvek
