#pragma once

#include "engine/render/mesh_renderer.h"
#include "vehicle/simulation/roles.h"

namespace marvek {

/// Keeps the newest tyre marks of all cars in a ring, and draws them as one mesh. The first lives through scene loads.
class Skidmarks : public Component, public SkidmarkCanvas {
public:
    static constexpr int kNoMark = -1;

    /// A cut across a strip.
    struct MarkSection {
        Vec3 pos;
        Vec3 normal;
        Vec4 tangent;  ///< towards the left edge
        Vec3 posl;
        Vec3 posr;
        float intensity = 0;  ///< 0..1
        int lastIndex = 0;    ///< the number of the strip's previous mark, or `kNoMark`
    };

    int maxMarks = 1024;
    float markWidth = 0.275f;    ///< of the next mark, m
    float groundOffset = 0.02f;  ///< m

    int numMarks = 0;                    ///< ever added
    std::vector<MarkSection> skidmarks;  ///< the ring
    bool updated = false;                ///< the mesh is out of date

    void OnCreate() override;
    void OnLateFrame() override;
    void OnSceneLoaded() override;

    void SetMarkWidth(float width) override { markWidth = width; }
    int AddSkidMark(const Vec3& pos, const Vec3& normal, float intensity, int lastIndex) override;

    /// Empties the mesh only: the marks are back with the next one that is added.
    void ClearMarks();

private:
    MarkSection& Mark(int number) { return At(skidmarks, number % Count(skidmarks)); }

    Asset<Mesh> mesh_;
    int firstOfScene_ = 0;  ///< older marks lay on another scene's ground
};

}  // namespace marvek
