#include "bake/scenery/landscape.h"

#include <fmt/core.h>

#include "bake/mesh/model.h"
#include "bake/scenery/paving.h"

namespace marvek {
namespace {

constexpr float kChunkSize = 400;  // m

/// By the square that each triangle's first corner lies in.
std::map<std::pair<int, int>, Shape> CutIntoChunks(const Shape& shape, const Vec2& origin) {
    std::map<std::pair<int, int>, Shape> chunks;
    for (const auto& [corners, slot] : shape.triangles) {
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

Landscape::Landscape(std::string path, GroundPlan ground, const std::function<float(Vec2)>& dryness)
    : path_(std::move(path)),
      ground_(std::move(ground)),
      map_(ground_.Area(), dryness),
      signs_(path_ + "/Signs"),
      reachable_(ground_.Area()) {
    Pave(ground_.Terrain(), Layer::kTerrain, pavings::kGrass);
    for (const Route& route : ground_.Routes()) {
        Pave(RoadSurface(route), Layer::kRoad, route.paving);
        Pave(Verges(route, ground_), Layer::kTerrain, route.verge, "Verge");
    }
    for (const Yard& yard : ground_.Yards()) {
        Pave(YardSurface(yard), Layer::kRoad, yard.paving);
        Pave(Verges(yard, ground_), Layer::kTerrain, yard.verge, "Verge");
    }
}

void Landscape::Pave(Shape shape, int layer, const Paving& paving, std::string_view materialSuffix) {
    shape.materials = {OwnGroundMaterial(paving.material + std::string(materialSuffix))};
    floors_[{layer, paving.surface}] += shape;
}

std::string Landscape::OwnGroundMaterial(const std::string& name) {
    return groundMaterials_.try_emplace(path_ + "/" + name, "Scenery/Ground/" + name).first->first;
}

void Landscape::Mark(Shape marks) {
    marks.materials = {OwnGroundMaterial("Marks")};
    marks_ += marks;
}

void Landscape::BuildAt(const Prop& prop, const Vec3& position, float yaw) {
    const Pose pose{position, AngleAxis(yaw, kUp)};
    props_ += Shape(prop.shape).Place(pose);
    for (const Bounds& box : prop.solids) {
        const Vec2 center = OnMap(position + pose.rotation * box.Center()), size = OnMap(box.Size());
        footprints_.push_back({pose, box});
        if (reachable_.Contains(center)) AddSolid(box, position, yaw);
        if (std::min(size.x, size.y) < 1) continue;
        map_.Add(GroundMap::kShade, center, 2 + 0.25f * box.Size().y, 0.75f, size, yaw);
        map_.Add(GroundMap::kCanopy, center, 2, InverseLerp(3, 8, box.Size().y), size, yaw);
    }
    for (const Vec3& lamp : prop.lamps) {
        const Vec3 bulb = position + pose.rotation * lamp;
        map_.Add(GroundMap::kLamplight, OnMap(bulb), 6 + 1.5f * lamp.y, 0.85f);
        placements_[scattered::kLampHalo.name].Push(Json::Array({bulb.x, bulb.y, bulb.z, 0, 1}));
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
    constexpr float kTrunkHeight = 3;  // m
    const Vec3 position = ground_.OnGround(place);
    const std::string variant = kind.variants > 1 ? std::to_string(++scatteredCount_ % kind.variants) : "";
    placements_[kind.name + variant].Push(
        Json::Array({Rounded(position.x), Rounded(position.y), Rounded(position.z), RoundToInt(yaw), Rounded(scale)}));
    if (kind.crown > 0) map_.Add(GroundMap::kShade, place, kind.crown * scale * 1.2f, 0.6f);
    if (kind.tall) map_.Add(GroundMap::kCanopy, place, kind.crown * scale * 1.2f, 0.9f);
    if (kind.trunk > 0 && reachable_.Contains(place)) {
        const float half = kind.trunk * scale / 2;
        AddSolid({{-half, 0, -half}, {half, kind.tall ? kTrunkHeight : 1, half}}, position, yaw);
    }
}

void Landscape::AddLamp(const Vec2& place, float yaw) {
    Scatter(scattered::kLampPost, place, yaw);
    Build({.lamps = LampPost().lamps}, place, yaw);
}

void Landscape::FenceIn(const Rect& area) {
    constexpr float kThickness = 4, kHeight = 60;  // of the walls that cannot be seen, m
    reachable_ = area;
    const Vec2 low = area.position, high = area.Max();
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
        const Vec3 local = Inverse(footprint.pose.rotation) * (Vec3(place.x, 0, place.y) - footprint.pose.position);
        return Distance(OnMap(footprint.bounds.ClosestPoint(local)), OnMap(local)) < margin;
    });
}

Json Landscape::WriteChunks(Job& job, const std::string& name, const Shape& shape, int layer,
                            const std::string& surface) const {
    Json chunks = Json::Array();
    for (const auto& [square, chunk] : CutIntoChunks(shape, ground_.Area().position)) {
        const std::string own = fmt::format("{}_{}_{}", name, square.first, square.second);
        Json components = Json::Object({{"MeshRenderer", WriteModel(job, path_ + "/" + own, chunk)}});
        if (layer != Layer::kDefault) components["MeshRenderer"]["castShadows"] = "Off";
        if (!surface.empty()) {
            components["MeshCollider"] =
                Json::Object({{"mesh", path_ + "/" + own}, {"material", "Surfaces/" + surface}});
        }
        chunks.Push(Json::Object({{"name", own}, {"layer", layer}, {"components", components}}));
    }
    return Group(name, chunks);
}

void Landscape::Write(Job& job) const {
    const std::string map = path_ + "/GroundMap";
    job.WritePicture(map, map_.Picture());
    job.Write(map + ".texture.json", R"({"srgb": false, "wrap": "Clamp"})");
    for (const auto& [own, base] : groundMaterials_) {
        job.WriteMaterial(own, Json::Object({{"base", base}, {"_GroundMap", map}, {"_Projection", map_.Projection()}}));
    }
    signs_.Write(job);

    Json children = objects_;
    for (const auto& [key, floor] : floors_) {
        const auto& [layer, surface] = key;
        children.Push(WriteChunks(job, (layer == Layer::kRoad ? "Paved" : "Open") + surface, floor, layer, surface));
    }
    children.Push(WriteChunks(job, "Marks", marks_, Layer::kRoad, ""));
    children.Push(WriteChunks(job, "Props", props_, Layer::kDefault, ""));
    children.Push(Group("Solids", solids_));
    for (const auto& [name, placements] : placements_) {
        Json group = Json::Object({{"template", "Scenery/" + name}});
        group["components"]["InstancedRenderer"]["placements"] = placements;
        children.Push(std::move(group));
    }
    job.WriteTemplate(path_, Group(path_.substr(path_.rfind('/') + 1), children));
}

}  // namespace marvek
