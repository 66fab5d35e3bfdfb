/*
 * Collects the parts of a landscape and writes them as one template. The constructor lays terrain,
 * roads and yards; BuildAt, BuildAlong, Scatter and Mark then add to shared stores: merged shapes
 * by stratum, placements of instanced things, unseen solids, and soft spots on the ground map.
 * Write reads these stores without changing them, so it has to come after all building. FenceIn
 * limits where solids are made, but only for what is added after it.
 */
#include "bake/scenery/landscape.h"

#include <fmt/core.h>

#include "bake/mesh/model.h"
#include "bake/scenery/paving.h"

namespace marvek {
namespace {

constexpr float kChunkSize = 400;  // m

// Even at the lowest quality these must reach from a chunk's middle to its corners, m.
constexpr float kDetailDistance = 850, kFineTerrainDistance = 1000, kPropDistance = 1300;

/// Keeps coarse terrain from coming through the roads, and hides the step behind the edge of the fine one, m.
constexpr float kCoarseTerrainDrop = 0.6f;

/// By the square that each triangle's first corner lies in.
std::map<std::pair<int, int>, Shape> CutIntoChunks(const Shape& shape, const Vec2& origin) {
    std::map<std::pair<int, int>, Shape> chunks;
    for (const auto& [corners, slot] : shape.triangles) {
        // A triangle goes whole to the square of its first corner, so chunks may stick out a
        // little, but no triangle is split or doubled.
        const Vec2 square = (OnMap(shape.vertices[corners[0]].position) - origin) / kChunkSize;
        Shape& chunk = chunks[{FloorToInt(square.x), FloorToInt(square.y)}];
        const auto first = static_cast<std::uint32_t>(chunk.vertices.size());
        for (const std::uint32_t corner : corners) chunk.AddVertex(shape.vertices[corner]);
        chunk.AddTriangle(first, first + 1, first + 2, chunk.Slot(shape.materials[slot]));
    }
    for (auto& [square, chunk] : chunks) chunk.Weld();
    return chunks;
}

/// Centimetres are exact enough, and keep the file small.
double Rounded(float value) {
    return std::round(value * 100.0) / 100;
}

Json Group(std::string name, Json children) {
    return Json::Object({{"name", std::move(name)}, {"children", std::move(children)}});
}

}  // namespace

// The map and reachable_ read ground_, and signs_ reads path_. Members are initialised in the
// order of their declaration, so path_ and ground_ must be declared before these.
Landscape::Landscape(std::string path, GroundPlan ground, const std::function<float(Vec2)>& dryness, const Paving& soil)
    : path_(std::move(path)),
      ground_(std::move(ground)),
      map_(ground_.Area(), dryness),
      signs_(path_ + "/Signs"),
      reachable_([area = ground_.Area()](Vec2 place) { return area.Contains(place); }) {
    soil_ = OwnGroundMaterial(soil.material);
    const Finish grass{soil_};
    strata_["Terrain"] = {Layer::kTerrain, soil.surface, kFineTerrainDistance, ground_.Terrain().Paint(grass),
                          ground_.Terrain(2).Paint(grass).Move(-kUp * kCoarseTerrainDrop)};
    strata_["Marks"] = {.layer = Layer::kRoad, .distance = kDetailDistance};
    strata_["Props"] = {.distance = kPropDistance};
    for (const Route& route : ground_.Routes())
        Pave(RoadSurface(route), Verges(route, ground_), route.paving, route.verge);
    for (const Yard& yard : ground_.Yards()) Pave(YardSurface(yard), Verges(yard, ground_), yard.paving, yard.verge);
}

void Landscape::Pave(Shape surface, Shape verges, const Paving& paving, const Paving& verge) {
    // The whole list is replaced by one material, so these shapes may use slot 0 only.
    surface.materials = {OwnGroundMaterial(paving.material)};
    verges.materials = {OwnGroundMaterial(verge.material + "Verge")};
    // Pavings that share a surface share a stratum: asphalt and concrete both go to "Track". The
    // suffix on verges keeps loose gravel beside a road apart from gravel roads, which have
    // another layer.
    strata_.try_emplace(paving.surface, Stratum{Layer::kRoad, paving.surface}).first->second.shape += surface;
    strata_.try_emplace(verge.surface + "Verges", Stratum{Layer::kTerrain, verge.surface, kDetailDistance})
        .first->second.shape += verges;
}

std::string Landscape::OwnGroundMaterial(const std::string& name) {
    // An entry that is there already stays, so asking twice is harmless. The key that comes back
    // is the material's own path, and Write goes through the map to create them all.
    return groundMaterials_.try_emplace(path_ + "/" + name, "Scenery/Ground/" + name).first->first;
}

void Landscape::Mark(Shape marks) {
    marks.materials = {OwnGroundMaterial("Marks")};
    strata_["Marks"].shape += marks;
}

void Landscape::BuildAt(const Prop& prop, const Vec3& position, float yaw) {
    const Pose pose{position, AngleAxis(yaw, kUp)};
    strata_["Props"].shape += Shape(prop.shape).Place(pose);
    for (const Bounds& box : prop.solids) {
        const Vec2 center = OnMap(position + pose.rotation * box.Center()), size = OnMap(box.Size());
        footprints_.push_back({pose, box});
        // Asked at the time of building: solids made before a call of FenceIn stay, even outside
        // the fence. The footprint above is kept either way, for IsBuiltOn.
        if (reachable_(center)) AddSolid(box, position, yaw);
        if (std::min(size.x, size.y) < 1) continue;
        // A box 8 m high darkens the ground up to 4 m from its sides; in the canopy channel 3 m
        // counts as 0, 5.5 m as 0.5 and 8 m as 1.
        map_.Add(GroundMap::kShade, center, 2 + 0.25f * box.Size().y, 0.75f, size, yaw);
        map_.Add(GroundMap::kCanopy, center, 2, InverseLerp(3, 8, box.Size().y), size, yaw);
    }
    for (const Vec3& lamp : prop.lamps) {
        const Vec3 bulb = position + pose.rotation * lamp;
        map_.Add(GroundMap::kLamplight, OnMap(bulb), 6 + 1.5f * lamp.y, 0.85f);
        instanced_[scattered::kLampHalo.name]["placements"].Push(Json::Array({bulb.x, bulb.y, bulb.z, 0, 1}));
    }
}

void Landscape::BuildAlong(const Path& line, const Contour& profile, const Finish& finish) {
    if (line.size() < 2) return;
    // The line is already in the landscape's coordinates, so the sweep is built at the origin. The
    // boxes below come without a shape, or the line would be drawn twice.
    BuildAt({Clad(Sweep(profile, line), finish)}, {});
    Bounds across;
    for (const Vec2& point : profile) across.Include(Vec3(point, 0));
    for (std::size_t i = 1; i < line.size(); ++i) {
        const Vec3 run = line[i] - line[i - 1];
        // The box starts at the segment's first point and runs along its own z. As solids turn
        // about the upright axis only, a slope is taken in by height: a climb of 2 m raises the
        // top by 2, a drop of 2 m lowers the bottom.
        const Bounds box{{across.min.x, across.min.y + std::min(run.y, 0.0f), 0},
                         {across.max.x, across.max.y + std::max(run.y, 0.0f), Length(OnMap(run))}};
        BuildAt({.solids = {box}}, line[i - 1], EulerAngles(LookRotation({run.x, 0, run.z})).y);
    }
}

void Landscape::AddSolid(const Bounds& box, const Vec3& position, float yaw) {
    const Json collider = Json::Object({{"center", box.Center()}, {"size", box.Size()}});
    solids_.Push(Json::Object({{"name", "Solid"},
                               {"position", position},
                               {"rotation", Vec3(0, yaw, 0)},
                               {"components", Json::Object({{"BoxCollider", collider}})}}));
}

void Landscape::Scatter(const Scattered& kind, const Vec2& place, float yaw, float scale) {
    const Vec3 position = ground_.OnGround(place);
    // The counter is shared by all kinds that have variants and goes up first: from 0, three
    // variants come out as 1, 2, 0. PlacesOf builds the same names.
    const std::string variant = kind.variants > 1 ? std::to_string(++scatteredCount_ % kind.variants) : "";
    Json& renderer = instanced_[kind.name + variant];
    if (kind.grass && renderer.IsNull()) {
        renderer = Json::Object({{"material", OwnGroundMaterial(kind.name)}, {"castShadows", "Off"}});
    }
    // The order is x, y, z, yaw, scale; PlacesOf reads the first three, and BuildAt pushes lamp
    // halos in the same form.
    renderer["placements"].Push(
        Json::Array({Rounded(position.x), Rounded(position.y), Rounded(position.z), RoundToInt(yaw), Rounded(scale)}));
    Settle(kind, place, yaw, scale);
}

void Landscape::Settle(const Scattered& kind, const Vec2& place, float yaw, float scale) {
    constexpr float kTrunkHeight = 3;  // m
    const Vec3 position = ground_.OnGround(place);
    if (kind.crown > 0) map_.Add(GroundMap::kShade, place, kind.crown * scale * 1.2f, 0.6f);
    if (kind.tall) map_.Add(GroundMap::kCanopy, place, kind.crown * scale * 1.2f, 0.9f);
    if (kind.trunk > 0 && reachable_(place)) {
        // The trunk is a full width, so half goes to each side: 0.4 at scale 1.5 makes a box from
        // -0.3 to 0.3. Its height does not follow the scale.
        const float half = kind.trunk * scale / 2;
        AddSolid({{-half, 0, -half}, {half, kind.tall ? kTrunkHeight : 1, half}}, position, yaw);
    }
}

void Landscape::AddLamp(const Vec2& place, float yaw) {
    Scatter(scattered::kLampPost, place, yaw);
    // Scatter has placed the post already, so Build gets the lamps alone and adds light and halo
    // but no second post.
    Build({.lamps = LampPost().lamps}, place, yaw);
}

void Landscape::FenceIn(const Rect& area) {
    constexpr float kThickness = 4, kHeight = 60;  // of the walls that cannot be seen, m
    SetReachable([area](Vec2 place) { return area.Contains(place); });
    const Vec2 low = area.position, high = area.Max();
    // The order matters: the sides run along +z, +x, -z and -x, which is what yaws of 0, 90, 180
    // and 270 degrees stand for, and this keeps local -x, where the wall is thick, outside.
    const Vec2 corners[] = {low, {low.x, high.y}, high, {high.x, low.y}, low};
    for (int side = 0; side < 4; ++side) {
        const Vec2 from = corners[side], to = corners[side + 1];
        const float length = Distance(from, to), yaw = 90.0f * side;
        const int panels = CeilToInt(length / kFencePanelLength);
        for (int i = 0; i < panels; ++i) Scatter(scattered::kFencePanel, Lerp(from, to, (i + 0.5f) / panels), yaw);
        AddSolid({{-kThickness, -kHeight, -kThickness}, {0.15f, kHeight, length + kThickness}}, {from.x, 0, from.y},
                 yaw);
    }
}

bool Landscape::IsBuiltOn(const Vec2& place, float margin) const {
    return std::ranges::any_of(footprints_, [&](const Footprint& footprint) {
        // Brings the place into the box's own frame, so a turned box is tested like a straight
        // one. Inside, the distance is 0, so the margin must be above 0 for that to count.
        const Vec3 local = Inverse(footprint.pose.rotation) * (Vec3(place.x, 0, place.y) - footprint.pose.position);
        return Distance(OnMap(footprint.bounds.ClosestPoint(local)), OnMap(local)) < margin;
    });
}

std::vector<Vec3> Landscape::PlacesOf(const Scattered& kind) const {
    std::vector<Vec3> places;
    for (int variant = 0; variant < kind.variants; ++variant) {
        const auto found = instanced_.find(kind.name + (kind.variants > 1 ? std::to_string(variant) : ""));
        if (found == instanced_.end()) continue;
        for (const Json& placement : found->second.At("placements").Items()) {
            const Json::ItemList& numbers = placement.Items();
            places.emplace_back(numbers[0].AsFloat(), numbers[1].AsFloat(), numbers[2].AsFloat());
        }
    }
    return places;
}

Json Landscape::WriteChunks(Job& job, const std::string& name, const Stratum& stratum) const {
    const Vec2 origin = ground_.Area().position;
    const auto coarse = CutIntoChunks(stratum.beyond, origin);
    Json chunks = Json::Array();
    for (const auto& [square, shape] : CutIntoChunks(stratum.shape, origin)) {
        const std::string own = fmt::format("{}_{}_{}", name, square.first, square.second), mesh = path_ + "/" + own;
        // Vertices keep the landscape's coordinates: the chunk sits at its middle and its children
        // are moved back by as much, so what is drawn stays put.
        const Vec3 middle = shape.Extent().Center();
        const auto version = [&](const char* child, const std::string& path, const Shape& shown) {
            Json object = Json::Object({{"name", child}, {"position", -middle}});
            object["components"]["MeshRenderer"] = WriteModel(job, path, shown);
            if (stratum.layer != Layer::kDefault) object["components"]["MeshRenderer"]["castShadows"] = "Off";
            return object;
        };

        Json near = version("Near", mesh, shape);
        if (!stratum.surface.empty()) {
            near["components"]["MeshCollider"] =
                Json::Object({{"mesh", mesh}, {"material", "Surfaces/" + stratum.surface}});
        }
        Json chunk = Json::Object(
            {{"name", own}, {"layer", stratum.layer}, {"position", middle}, {"children", Json::Array({near})}});
        // Near is listed up to the stratum's distance. Where coarse terrain exists, Far follows as
        // a second level without a limit; other strata have the one level.
        if (stratum.distance < kInfinity) {
            Json& levels = chunk["components"]["LodGroup"]["levels"];
            levels.Push(Json::Object({{"distance", stratum.distance}, {"objects", Json::Array({"Near"})}}));
            if (coarse.contains(square)) {
                levels.Push(Json::Object({{"objects", Json::Array({"Far"})}}));
                chunk["children"].Push(version("Far", mesh + "_far", coarse.at(square)));
            }
        }
        chunks.Push(std::move(chunk));
    }
    return Group(name, chunks);
}

void Landscape::Write(Job& job) const {
    const std::string map = path_ + "/GroundMap";
    job.WritePicture(map, map_.Picture());
    job.Write(map + ".texture.json", R"({"srgb": false, "wrap": "Clamp"})");
    for (const auto& [own, base] : groundMaterials_) {
        Json material = Json::Object({{"base", base}, {"_GroundMap", map}, {"_Projection", map_.Projection()}});
        if (own == soil_) material.Merge(soilTuning_);
        job.WriteMaterial(own, material);
    }
    signs_.Write(job);

    Json children = objects_;
    for (const auto& [name, stratum] : strata_) children.Push(WriteChunks(job, name, stratum));
    children.Push(Group("Solids", solids_));
    for (const auto& [name, renderer] : instanced_) {
        Json group = Json::Object({{"template", "Scenery/" + name}});
        group["components"]["InstancedRenderer"] = renderer;
        children.Push(std::move(group));
    }
    // The name is what follows the last slash: "Scenery/Lake" gives "Lake". Without a slash, npos
    // + 1 wraps to 0 and the whole path is used.
    Json root = Group(path_.substr(path_.rfind('/') + 1), children);
    root["components"]["TreeQualityController"] = Json::Object();
    job.WriteTemplate(path_, root);
}

}  // namespace marvek
