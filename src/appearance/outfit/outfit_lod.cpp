#include "engine/render/graphics.h"
#include "engine/render/skinned_renderer.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace marvek {

/// Shows a figure's plainer meshes while the camera is far away.
class OutfitLOD final : public Component {
public:
    std::vector<Ref<SkinnedRenderer>> FarMeshes, NearMeshes;
    Ref<Object> CamTr;  ///< by default the main camera
    bool far = false;

    void OnStart() override { Switch(SquaredDistance() > SquaredLimit()); }

    void OnFrame() override {
        const float squared = SquaredDistance(), limit = SquaredLimit();
        if (far ? squared < limit : squared > limit) Switch(!far);
    }

private:
    static constexpr float kSquaredLimit = 200;  // m², at the default quality

    /// Like every change of detail, it comes nearer at a lower quality.
    static float SquaredLimit() {
        const float detail = Graphics::Get().GetQuality().detail;
        return kSquaredLimit * detail * detail;
    }

    float SquaredDistance() {
        if (!CamTr) CamTr = FindWithTag("MainCamera");
        return CamTr ? LengthSquared(CamTr->Position() - Owner().Position()) : 0;
    }

    void Switch(bool toFar) {
        far = toFar;
        for (const Ref<SkinnedRenderer>& mesh : NearMeshes) mesh->SetEnabled(!far);
        for (const Ref<SkinnedRenderer>& mesh : FarMeshes) mesh->SetEnabled(far);
    }
};

/// Marks a pair of glasses.
class Sunglasses final : public Component {};

COMPONENT(OutfitLOD) {
    FIELDS(FarMeshes, NearMeshes, CamTr, far);
}

COMPONENT(Sunglasses) {}

}  // namespace marvek
