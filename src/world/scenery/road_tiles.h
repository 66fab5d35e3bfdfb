#pragma once

#include "engine/scene/component.h"

namespace marvek {

/// |dx| + |dy| + |dz|: cheaper than the distance, and what the tiles are streamed by.
float BlockDistance(const Vec3& a, const Vec3& b);

/// A stretch of road that is made from the template "Road/" + `PrefabName` only while the camera is within
/// `VisibleRange`. In the authoring tools it is made and removed by hand instead.
class TerrainSquare : public Component {
public:
    static constexpr std::string_view kFolder = "Road/";

    std::string PrefabName;
    float VisibleRange = 400;                      ///< by `BlockDistance`, m
    bool GenerateNow = false, DestroyNow = false;  ///< requests, in the authoring tools
    float radius = 0;                              ///< from the camera, of the last frame, m
    Ref<Object> cam_transform, my_transform;
    bool hasTerrain = false;
    Ref<Object> terrain;  ///< the copy of the template, not under this object

    void CreateTerrain();
    void DestroyTerrain();

    void OnCreate() override;
    void OnFrame() override;

private:
    void Stream();

    bool warned_ = false;  ///< of a missing template, which is said once
};

}  // namespace marvek
