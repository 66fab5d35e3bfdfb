#pragma once

#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/physics/raycast.h"
#include "engine/render/texture.h"
#include "world/plants/forest_formula.h"

namespace marvek {

/// An authoring tool that plans vegetation from a map painted in flat colours, one for each kind of plant, laid over
/// the ground between its children "Zero" and "Max". It shares each kind's total among the texels of its colour and
/// looks for grass under each texel for as many plants as that gives, kept apart by the kind's spacing. It makes no
/// plants of its own, so a run leaves the scene as it was; clearing `Trees` empties "ScenePlants".
class MapForestGenerator : public Component {
public:
    /// What a run casts its rays on.
    static constexpr LayerMask kTerrainOnly = MaskOf(Layer::kTerrain);

    int TotalTreeCount = 0, TotalFirCount = 0, TotalBushCount = 0, TotalGrassCount = 0, TotalSunFlowerCount = 0;
    std::vector<Asset<Template>> FirExamples, TreeExamples, BushExamples, GrassExamples, SunFlowerExamples;
    Color FirMapColor, TreeMapColor, BushMapColor, GrassMapColor, TreePlusBushMapColor, SunFlowerMapColor;
    // From every plant recorded before, m.
    float MinTreeDistance = 2;
    float MinFirDistance = 3;
    float MinBushDistance = 1;
    float MinGrassDistance = 1;
    float MinSunFlowerDistance = 0.5f;
    bool Trees = false;  ///< asks for the plants
    bool BrutalDeleteAllTrees = false;
    bool TreesCreated = false;  ///< what was last done about `Trees`
    Asset<Texture> map_tex;     ///< texel x runs along world x, and y along world z

    Ref<Object> tr;
    Ref<Object> AllPlants;  ///< "ScenePlants"
    Ref<Object> zero, max;  ///< the children "Zero" and "Max", whose x and z are the corners of the map
    // Plants for each texel of the kind's colour.
    float fir_pixel_density = 0, tree_pixel_density = 0, bush_pixel_density = 0, grass_pixel_density = 0;
    float sun_flowers_pixel_density = 0;
    int tree_pixels_count = 0, fir_pixels_count = 0, bush_pixels_count = 0, grass_pixels_count = 0;
    int sun_flowers_pixels_count = 0;
    std::vector<Vec3> CreatedTreesPos;  ///< where recorded plants stand
    RayHit lastHit;                     ///< of the last `SetOnGround` that met the ground

    /// Shared by every generator; each run and each ground operation sets it to the terrain alone.
    static LayerMask TerrainLayerMask;

    /// What the last run did, for a look at the work of a tool that leaves nothing behind.
    struct Tally {
        int candidates = 0;  ///< points drawn on the ground
        int onGrass = 0;     ///< of those, the ones found on grass
        int spaced = 0;      ///< and far enough from every recorded plant
    };
    Tally tally;

    void CreateTrees();
    void DeleteTrees();
    bool EqualColors(const Color& c1, const Color& c2) const { return marvek::EqualColors(c1, c2); }
    void CreateFirAtTexel(int x, int y);
    void CreateTreeAtTexel(int x, int y);
    void CreateBushAtTexel(int x, int y);
    void CreateGrassAtTexel(int x, int y);
    void CreateSunFlowerAtTexel(int x, int y);
    int GetCountFromDensity(float density);

    /// Finds a place on the texel for a plant of `example`. The tool makes none, and so gives none.
    Ref<Object> PlaceObjectOnTexel(const Asset<Template>& example, int x, int y, float MinDistance);
    TexelArea GetRectPixelWorldPos(int x, int y, const Texture& texture) const;

    /// A point on grass inside the box, or (0, 0, 0) where it finds none.
    Vec3 RandomTerrainPlaceInBounds(const TexelArea& box);
    std::string MaterialNameFromHit(const RayHit& hit);

    // For making plants, which no run does.
    void RandomizeObject(Object& transform, float additional_scale, bool minimum_scale) const;
    void AddCreatedTreeToPosArray(const Vec3& point) { CreatedTreesPos.push_back(point); }
    void SetOnGround(Ref<Object> transform, bool setPosition, float addY);
    void PlaceShadowPivot(Ref<Object> transform) const;
    void PlaceObject(Object& transform);
    Vec3 NormalToGround(const Vec3& point);
    float AngleDir(const Vec3& fwd, const Vec3& targetDir, const Vec3& up) const;
    float Random01() const;

    void OnFrame() override;

private:
    /// What the map says of one kind of plant.
    struct Kind {
        std::string_view name;
        const std::vector<Asset<Template>>& examples;
        const float& density;
        const float& spacing;
    };

    bool FindScene();
    void CountTexels();
    void WorkOutDensities();
    void PlaceOnTexels();
    void CreateAtTexel(const Kind& kind, int x, int y);

    WarningOnce warnings_;
};

}  // namespace marvek
