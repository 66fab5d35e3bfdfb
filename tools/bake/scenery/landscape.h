#pragma once

#include "bake/scenery/ground_map.h"
#include "bake/scenery/ground_plan.h"
#include "bake/scenery/props.h"
#include "bake/scenery/sign_sheet.h"
#include "engine/scene/layers.h"

namespace marvek {

/// Something that stands about in great numbers and is drawn instanced.
struct Scattered {
    std::string name;    ///< of a template under "Scenery/" that has an `InstancedRenderer`
    int variants = 1;    ///< above 1, the templates are numbered from 0
    float crown = 0;     ///< the radius of its shade, m
    float trunk = 0;     ///< the width of what a car runs into, m
    bool tall = false;   ///< it throws a long shadow
    bool grass = false;  ///< it is drawn as part of the ground, with the material of its name in "Scenery/Ground/"
};

namespace scattered {

inline const Scattered kBirch{"Birch", 3, 4.5f, 0.4f, true};
inline const Scattered kFir{"Fir", 2, 4.5f, 0.5f, true};
inline const Scattered kBush{"Bush", 1, 2.2f};
inline const Scattered kTuft{.name = "Tuft", .grass = true};
inline const Scattered kFlowers{.name = "Flowers", .grass = true};
inline const Scattered kMarkerPost{"MarkerPost"};
inline const Scattered kTyreStack{"TyreStack", 1, 0, 0.7f};
inline const Scattered kFencePanel{"FencePanel", 1, 2.4f};
inline const Scattered kLampPost{"LampPost", 1, 0, 0.25f};
inline const Scattered kLampHalo{"LampHalo"};

}  // namespace scattered

/// The template of something scattered, which shows as `shape` up to `distance` m away.
void WriteScattered(Job& job, const Scattered& kind, const Shape& shape, float distance);

/// An outdoor place in the making: ground, roads, buildings and plants. It becomes one template, cut into chunks that
/// are culled by themselves, with colliders and with its shading baked into a `GroundMap`.
class Landscape {
public:
    struct Footprint {
        Pose pose;
        Bounds bounds;
    };

    /// `path` is the template's; its meshes, pictures and materials go in a folder of that name.
    Landscape(std::string path, GroundPlan ground, const std::function<float(Vec2)>& dryness,
              const Paving& soil = pavings::kGrass);

    const GroundPlan& Ground() const { return ground_; }
    SignSheet& Signs() { return signs_; }

    /// Sets a property of the shader "Ground" on the terrain's material, such as "_SnowLine".
    void TuneSoil(const std::string& property, Json value) { soilTuning_[property] = std::move(value); }

    /// Lays paint or rubber on the paving.
    void Mark(Shape marks);

    /// Stands a prop on the ground, or at a height of its own.
    void Build(const Prop& prop, const Vec2& place, float yaw = 0) { BuildAt(prop, ground_.OnGround(place), yaw); }
    void BuildAt(const Prop& prop, const Vec3& position, float yaw = 0);

    /// A wall or barrier of `profile` (x to the right of the way, y up) along `line`, which holds places in the world,
    /// with a collider for each of its steps.
    void BuildAlong(const Path& line, const Contour& profile, const Finish& finish);

    void Scatter(const Scattered& kind, const Vec2& place, float yaw, float scale = 1);

    /// What scattering does besides drawing one of a kind: shades the ground under it and, where a car gets to it,
    /// gives it a solid. For what stands as an object of its own.
    void Settle(const Scattered& kind, const Vec2& place, float yaw, float scale = 1);

    /// A lamp post whose arm points along `yaw`, with its glare and its pool of light.
    void AddLamp(const Vec2& place, float yaw);

    /// Runs a concrete fence round `area`. Nothing gets over it, so what stands outside gets no colliders after this.
    void FenceIn(const Rect& area);

    /// What is added after this gets a collider only where a car can get to.
    void SetReachable(std::function<bool(Vec2)> reachable) { reachable_ = std::move(reachable); }

    /// Whether a prop stands within `margin` m.
    bool IsBuiltOn(const Vec2& place, float margin) const;

    const std::vector<Footprint>& Footprints() const { return footprints_; }

    /// Where things of a kind have been scattered.
    std::vector<Vec3> PlacesOf(const Scattered& kind) const;

    /// Any other child of the template.
    void AddObject(Json object) { objects_.Push(std::move(object)); }

    void Write(Job& job) const;

private:
    /// What is drawn alike and grips alike, over the whole landscape.
    struct Stratum {
        int layer = Layer::kDefault;
        std::string surface;         ///< without one it has no collider
        float distance = kInfinity;  ///< from a chunk's middle, up to which `shape` shows at the default quality, m
        Shape shape;
        Shape beyond;  ///< what shows further away
    };

    void Pave(Shape surface, Shape verges, const Paving& paving, const Paving& verge);
    void AddSolid(const Bounds& box, const Vec3& position, float yaw);
    std::string OwnGroundMaterial(const std::string& name);
    Json WriteChunks(Job& job, const std::string& name, const Stratum& stratum) const;

    std::string path_;
    GroundPlan ground_;
    GroundMap map_;
    SignSheet signs_;
    std::function<bool(Vec2)> reachable_;

    std::map<std::string, Stratum> strata_;               ///< by name
    std::map<std::string, std::string> groundMaterials_;  ///< the base of each
    std::string soil_;                                    ///< the terrain's material
    Json soilTuning_ = Json::Object();
    std::vector<Footprint> footprints_;
    std::map<std::string, Json> instanced_;  ///< the fields of each renderer, by template
    int scatteredCount_ = 0;
    Json solids_ = Json::Array(), objects_ = Json::Array();
};

}  // namespace marvek
