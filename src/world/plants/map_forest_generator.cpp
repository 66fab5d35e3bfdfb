/*
 * Reads a painted map texel by texel and draws random points on the terrain for the plants that
 * each colour asks for, keeping tallies instead of plants. CreateTrees runs in a fixed order: it
 * clears the counts, finds the scene's objects, counts texels, turns totals into densities, then
 * walks the map again to draw points. Two tables of member pointers, MapColours and kShares, tie
 * colours to counts and steps, and totals to densities. The helpers that turn, scale and settle an
 * object stand apart from that run.
 */
#include "world/plants/map_forest_generator.h"

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "world/plants/forest_tools.h"
#include "world/plants/transform_extensions.h"

namespace marvek {
namespace {

using M = MapForestGenerator;

// The rays start at a fixed world height, not at one relative to the ground, so they end at y =
// -100 and find no terrain below that.
constexpr float kDropHeight = 400, kDropReach = 500;    // of the rays that look for grass, m
constexpr float kGroundAbove = 20, kGroundReach = 100;  // m
constexpr float kPlaceAbove = 5, kPlaceReach = 15;      // m
constexpr float kAboveGround = 0.02f;                   // m
constexpr float kLeastScale = 0.75f, kMostScale = 1.4f, kLeastScaleNarrow = 0.95f, kMostScaleNarrow = 1.05f;
constexpr std::string_view kGrassWord = "grass";

/// A colour of the map, the texel counts that each of its texels adds to, and the steps that it runs, in order.
struct MapColour {
    Color M::*colour;
    std::vector<int M::*> counts;
    std::vector<void (M::*)(int, int)> steps;
};

// The rows hold pointers to members, not values, so one table built on first use serves every
// generator, and the colours are read afresh on each walk. A row with two counts and two steps
// makes its texel count for both kinds: with 30 tree texels and 10 of the mixed colour, the trees
// are shared among 40.
const std::vector<MapColour>& MapColours() {
    static const std::vector<MapColour> colours = {
        {&M::FirMapColor, {&M::fir_pixels_count}, {&M::CreateFirAtTexel}},
        {&M::TreeMapColor, {&M::tree_pixels_count}, {&M::CreateTreeAtTexel}},
        {&M::BushMapColor, {&M::bush_pixels_count}, {&M::CreateBushAtTexel}},
        {&M::GrassMapColor, {&M::grass_pixels_count}, {&M::CreateGrassAtTexel}},
        {&M::TreePlusBushMapColor,
         {&M::tree_pixels_count, &M::bush_pixels_count},
         {&M::CreateTreeAtTexel, &M::CreateBushAtTexel}},
        {&M::SunFlowerMapColor, {&M::sun_flowers_pixels_count}, {&M::CreateSunFlowerAtTexel}},
    };
    return colours;
}

/// A kind's total, its texels and the density that they give.
struct Share {
    int M::*total;
    int M::*texels;
    float M::*density;
};

// A kind missing here would keep its texel count from run to run and get no density, since the
// reset in CreateTrees and WorkOutDensities both go through these rows.
constexpr Share kShares[] = {
    {&M::TotalFirCount, &M::fir_pixels_count, &M::fir_pixel_density},
    {&M::TotalTreeCount, &M::tree_pixels_count, &M::tree_pixel_density},
    {&M::TotalBushCount, &M::bush_pixels_count, &M::bush_pixel_density},
    {&M::TotalGrassCount, &M::grass_pixels_count, &M::grass_pixel_density},
    {&M::TotalSunFlowerCount, &M::sun_flowers_pixels_count, &M::sun_flowers_pixel_density},
};

Color TexelOf(const Texture& map, int x, int y) {
    return ToColor(map.Pixels().Get(x, y));
}

/// Every texel of the map against each colour in turn, x in the outer loop; one texel may match several.
template <class Visit>
void ForEachColouredTexel(const M& generator, Visit&& visit) {
    const Texture& map = *generator.map_tex;
    for (int x = 0; x < map.Width(); ++x) {
        for (int y = 0; y < map.Height(); ++y) {
            const Color texel = TexelOf(map, x, y);
            for (const MapColour& colour : MapColours()) {
                if (EqualColors(texel, generator.*colour.colour)) visit(colour, x, y);
            }
        }
    }
}

}  // namespace

LayerMask MapForestGenerator::TerrainLayerMask = MapForestGenerator::kTerrainOnly;

void MapForestGenerator::OnFrame() {
    FollowForestRequests(*this);
}

bool MapForestGenerator::FindScene() {
    tr = Owner();
    zero = Owner().FindChild("Zero");
    max = Owner().FindChild("Max");
    AllPlants = Find("ScenePlants");
    TerrainLayerMask = kTerrainOnly;
    if (!map_tex || !map_tex->HasPixels()) {
        LogError("{} has no map of its plants to read", Owner().Name());
        return false;
    }
    return true;
}

// A run that stops early still leaves something to read: without a map the texel counts are 0, and
// without the corners the counts and densities are already in place.
void MapForestGenerator::CreateTrees() {
    tally = {};
    warnings_.Clear();
    for (const Share& share : kShares) this->*share.texels = 0;
    if (!FindScene()) return;
    CountTexels();
    WorkOutDensities();
    if (!zero || !max) {
        LogError("{} needs the children \"Zero\" and \"Max\" to lay its map on the ground", Owner().Name());
        return;
    }
    PlaceOnTexels();
}

void MapForestGenerator::CountTexels() {
    ForEachColouredTexel(*this, [this](const MapColour& colour, int, int) {
        for (int M::*count : colour.counts) ++(this->*count);
    });
}

void MapForestGenerator::WorkOutDensities() {
    // A kind without texels gets an infinite or undefined density, which no texel of it is there to read.
    for (const Share& share : kShares) {
        // A total of 100 over 40 texels gives 2.5 plants a texel; the casts keep the fraction that
        // a division of integers would drop.
        this->*share.density = static_cast<float>(this->*share.total) / static_cast<float>(this->*share.texels);
    }
}

// The walk is the same as in CountTexels, so a texel runs steps for just the kinds that it was
// counted for.
void MapForestGenerator::PlaceOnTexels() {
    ForEachColouredTexel(*this, [this](const MapColour& colour, int x, int y) {
        for (void (M::*step)(int, int) : colour.steps) (this->*step)(x, y);
    });
}

void MapForestGenerator::CreateFirAtTexel(int x, int y) {
    CreateAtTexel({"fir", FirExamples, fir_pixel_density, MinFirDistance}, x, y);
}

void MapForestGenerator::CreateTreeAtTexel(int x, int y) {
    CreateAtTexel({"tree", TreeExamples, tree_pixel_density, MinTreeDistance}, x, y);
}

void MapForestGenerator::CreateBushAtTexel(int x, int y) {
    CreateAtTexel({"bush", BushExamples, bush_pixel_density, MinBushDistance}, x, y);
}

void MapForestGenerator::CreateGrassAtTexel(int x, int y) {
    CreateAtTexel({"grass", GrassExamples, grass_pixel_density, MinGrassDistance}, x, y);
}

void MapForestGenerator::CreateSunFlowerAtTexel(int x, int y) {
    CreateAtTexel({"sunflower", SunFlowerExamples, sun_flowers_pixel_density, MinSunFlowerDistance}, x, y);
}

// The count comes first, so a kind without templates is only complained of when a texel asks for a
// plant of it. `kind` refers to the generator's own fields, so WorkOutDensities must have run
// before.
void MapForestGenerator::CreateAtTexel(const Kind& kind, int x, int y) {
    const int count = GetCountFromDensity(kind.density);
    if (count > 0 && kind.examples.empty()) {
        warnings_.Warn("{} has no template of the kind {} to plant", Owner().Name(), kind.name);
        return;
    }
    for (int plant = 0; plant < count; ++plant) {
        const Asset<Template>& example = kind.examples[Random::Shared().Int(0, Count(kind.examples))];
        // It gives no plant to settle on the ground, turn and shade.
        PlaceObjectOnTexel(example, x, y, kind.spacing);
    }
}

int MapForestGenerator::GetCountFromDensity(float density) {
    const std::optional<int> count = CountFromDensity(density, [] { return Random::Shared().Between(0, 1); });
    if (!count) warnings_.Warn("{} plants on a texel are more than {} can count", density, Owner().Name());
    return count.value_or(0);
}

Ref<Object> MapForestGenerator::PlaceObjectOnTexel(const Asset<Template>&, int x, int y, float MinDistance) {
    const Vec3 place = RandomTerrainPlaceInBounds(GetRectPixelWorldPos(x, y, *map_tex));
    if (MinDistance <= 0) return {};
    // The distance is taken along all three axes, against positions already recorded. One exactly
    // MinDistance away does not crowd the place. Candidates are not recorded here, so those of one
    // run are not held against each other.
    const bool crowded = std::ranges::any_of(
        CreatedTreesPos, [&](const Vec3& planted) { return Distance(place, planted) < MinDistance; });
    tally.spaced += !crowded;
    return {};
}

TexelArea MapForestGenerator::GetRectPixelWorldPos(int x, int y, const Texture& texture) const {
    return TexelBox(x, y, texture.Width(), texture.Height(), zero->Position(), max->Position());
}

Vec3 MapForestGenerator::RandomTerrainPlaceInBounds(const TexelArea& box) {
    ++tally.candidates;
    const float r1 = Random::Shared().Between(0, 1), r2 = Random::Shared().Between(0, 1);
    const Vec3 corner = box.Min();
    // Extents are half sizes: from a corner at x = 10 with an extent of 2, r1 = 0.25 gives 10 + 4
    // * 0.25 = 11.
    const Vec3 above(corner.x + 2 * box.extents.x * r1, kDropHeight, corner.z + 2 * box.extents.z * r2);
    const std::optional<RayHit> hit = Raycast({above, -kUp}, kDropReach, TerrainLayerMask);
    if (!hit || !Contains(ToLower(MaterialNameFromHit(*hit)), kGrassWord)) return Vec3(0);
    ++tally.onGrass;
    return hit->point;
}

std::string MapForestGenerator::MaterialNameFromHit(const RayHit& hit) {
    return marvek::MaterialNameFromHit(hit, warnings_);
}

// FindScene fills AllPlants; while it is empty nothing is cleared, the positions included.
// Positions go together with the children, or later places would be judged against plants that are
// gone.
void MapForestGenerator::DeleteTrees() {
    if (!AllPlants) return;
    DestroyChildrenNow(*AllPlants);
    CreatedTreesPos.clear();
}

// The turn adds to the rotation that the object has, while the scale replaces its own. With
// minimum_scale set and an additional_scale of 2, the result lies between 1.9 and 2.1, equal on
// all axes.
void MapForestGenerator::RandomizeObject(Object& transform, float additional_scale, bool minimum_scale) const {
    Random& random = Random::Shared();
    transform.Rotate(AngleAxis(random.Between(0, 360), kUp));
    const float scale = (minimum_scale ? random.Between(kLeastScaleNarrow, kMostScaleNarrow)
                                       : random.Between(kLeastScale, kMostScale)) *
                        additional_scale;
    transform.SetLocalScale(Vec3(scale));
}

// Call it before PlaceShadowPivot, which uses the hit stored here; a ray that misses keeps the
// older hit. With setPosition false only the hit is taken. Ground at 10 and an addY of 0.5 put the
// object at 10.52, its x and z unchanged.
void MapForestGenerator::SetOnGround(Ref<Object> transform, bool setPosition, float addY) {
    TerrainLayerMask = kTerrainOnly;
    if (!transform) return;
    const Vec3 place = transform->Position();
    const std::optional<RayHit> hit = DownOnto(place, kGroundAbove, kGroundReach, TerrainLayerMask);
    if (!hit) return;
    lastHit = *hit;
    if (setPosition) transform->SetPosition({place.x, hit->point.y + kAboveGround + addY, place.z});
}

void MapForestGenerator::PlaceShadowPivot(Ref<Object> transform) const {
    if (!transform) return;
    TransformExtensions::RotateAround(*transform, lastHit.point, FromToRotation(kUp, lastHit.normal));
}

// The first ray only decides whether something on the default layers lies near; the tilt comes
// from the terrain's normal, found by a second ray. The rotation is replaced, so a random turn
// given earlier is lost.
void MapForestGenerator::PlaceObject(Object& transform) {
    if (!DownOnto(transform.Position(), kPlaceAbove, kPlaceReach, kDefaultRayLayers)) return;
    transform.SetRotation(FromToRotation(kUp, NormalToGround(transform.Position())));
}

Vec3 MapForestGenerator::NormalToGround(const Vec3& point) {
    TerrainLayerMask = kTerrainOnly;
    const std::optional<RayHit> hit = DownOnto(point, kGroundAbove, kGroundReach, TerrainLayerMask);
    return hit ? hit->normal : Vec3(0);
}

// Without the qualifier this would call itself without end.
float MapForestGenerator::AngleDir(const Vec3& fwd, const Vec3& targetDir, const Vec3& up) const {
    return marvek::AngleDir(fwd, targetDir, up);
}

float MapForestGenerator::Random01() const {
    return Random::Shared().Between(0, 1);
}

COMPONENT(MapForestGenerator) {
    FIELDS(TotalTreeCount, TotalFirCount, TotalBushCount, TotalGrassCount, TotalSunFlowerCount);
    FIELDS(FirExamples, TreeExamples, BushExamples, GrassExamples, SunFlowerExamples);
    FIELDS(FirMapColor, TreeMapColor, BushMapColor, GrassMapColor, TreePlusBushMapColor, SunFlowerMapColor);
    FIELDS(MinTreeDistance, MinFirDistance, MinBushDistance, MinGrassDistance, MinSunFlowerDistance);
    FIELDS(Trees, BrutalDeleteAllTrees, TreesCreated, map_tex, CreatedTreesPos);
    FIELDS(fir_pixel_density, tree_pixel_density, bush_pixel_density, grass_pixel_density, sun_flowers_pixel_density);
    FIELDS(tree_pixels_count, fir_pixels_count, bush_pixels_count, grass_pixels_count, sun_flowers_pixels_count);
    METHODS(CreateTrees, DeleteTrees);
}

}  // namespace marvek
