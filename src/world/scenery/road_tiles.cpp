#include "world/scenery/road_tiles.h"

#include "engine/assets/template.h"
#include "engine/scene/describe.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "world/scenery/facing.h"

namespace marvek {

float BlockDistance(const Vec3& a, const Vec3& b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z);
}

void TerrainSquare::OnCreate() {
    my_transform = &Owner();
    if (!InEditor()) cam_transform = MainCameraObject();
}

void TerrainSquare::OnFrame() {
    if (!InEditor()) return Stream();
    if (std::exchange(GenerateNow, false)) CreateTerrain();
    if (std::exchange(DestroyNow, false)) DestroyTerrain();
}

/// Both tests are strict, so a tile exactly at the range stays as it is.
void TerrainSquare::Stream() {
    // A camera that comes after the tile, such as the car's, is taken up when it is there.
    if (!cam_transform) cam_transform = MainCameraObject();
    if (!cam_transform || !my_transform) return;
    radius = BlockDistance(cam_transform->Position(), my_transform->Position());
    if (!hasTerrain && VisibleRange > radius) CreateTerrain();
    if (hasTerrain && VisibleRange < radius) DestroyTerrain();
}

void TerrainSquare::CreateTerrain() {
    const Asset<Template> source = TryLoad<Template>(std::string(kFolder) + PrefabName);
    if (!source) {
        if (!std::exchange(warned_, true)) LogWarning("{} has no tile \"{}{}\"", Owner().Path(), kFolder, PrefabName);
        return;
    }
    terrain = Instantiate(source->Root(), Owner().Position(), Owner().Rotation());
    hasTerrain = true;
}

void TerrainSquare::DestroyTerrain() {
    marvek::DestroyNow(terrain);
    terrain = {};
    hasTerrain = false;
}

COMPONENT(TerrainSquare) {
    FIELDS(PrefabName, VisibleRange, GenerateNow, DestroyNow, radius, cam_transform, my_transform, hasTerrain, terrain);
    METHODS(CreateTerrain, DestroyTerrain);
}

}  // namespace marvek
