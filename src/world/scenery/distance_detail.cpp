/*
 * Adapts what is drawn to the camera's distance, to places entered and to the quality level. Most
 * of the work is redone on each frame, so a moving camera or a changed level takes effect without
 * any notice being sent. The components share no state with one another.
 */
#include "world/scenery/distance_detail.h"

#include "common/ground_distance.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "shell/graphics/marvek_settings.h"
#include "world/scenery/facing.h"

namespace marvek {

namespace {

constexpr std::string_view kTint = "_TintColor";

void Show(const std::vector<Ref<Renderer>>& renderers, bool show) {
    for (const auto& renderer : renderers) {
        if (renderer) renderer->SetEnabled(show);
    }
}

}  // namespace

void QorLOD2::OnStart() {
    camera_ = MainCameraObject();
}

void QorLOD2::OnFrame() {
    if (!camera_) camera_ = MainCameraObject();
    if (!camera_) return;
    // Both sides are squared, which saves a root: 10000 stands for 100 m. At exactly that distance
    // the near set shows.
    const bool far = LengthSquared(camera_->Position() - Owner().Position()) > static_cast<float>(l2_sq_distance);
    Show(meshes_LOD2, far);
    Show(meshes_LOD1, !far);
}

COMPONENT(QorLOD2) {
    FIELDS(l2_sq_distance, meshes_LOD1, meshes_LOD2);
}

// Rises in a straight line between the radii: with 10 and 20, a distance of 15 gives 0.5. If
// `minRad` is the larger, the first two tests settle the result and the division is not reached.
float QorTransparentRadius::Alpha(float distance) const {
    if (distance > maxRad) return 1;
    if (distance < minRad) return 0;
    // Equal radii would divide by zero: the fade is then a step, whole from there on.
    return maxRad > minRad ? (distance - minRad) / (maxRad - minRad) : 1;
}

void QorTransparentRadius::OnStart() {
    // Looked up once, so an object named "Cam" must exist by now; without it `OnFrame` leaves the
    // renderer and the tint alone.
    camera_ = Find("Cam");
}

void QorTransparentRadius::OnFrame() {
    if (!camera_) return;
    const float distance = SqrMagnitudeXZ(camera_->Position(), Owner().Position());
    const bool visible = distance < visibleRadius;
    if (const auto renderer = Get<Renderer>()) renderer->SetEnabled(visible);
    if (!visible || !TransparentMaterial) return;
    // Only the alpha varies; red, green and blue stay 1 and replace the tint that the material
    // came with.
    tint_.a = Alpha(distance);
    TransparentMaterial->SetColor(kTint, tint_);
}

COMPONENT(QorTransparentRadius) {
    FIELDS(visibleRadius, minRad, maxRad, TransparentMaterial);
}

void CameraFarPlane::OnTriggerEnter(Collider&) {
    if (const auto settings = Find<MarvekSettings>("MarvekSettings")) {
        // Leaving the place does not undo this; the value holds until something else writes it.
        settings->mincutdistance = static_cast<float>(FarPlane);
    }
}

COMPONENT(CameraFarPlane) {
    FIELDS(FarPlane);
}

COMPONENT(ClipPlanesCustom) {
    FIELDS(lodDistances);
}

void LODcam::OnFrame() {
    // Written on each frame, so a camera that becomes the main one later gets the distances too.
    if (const auto camera = Camera::Main()) camera->layerCullDistances = lodDistances;
}

COMPONENT(LODcam) {
    FIELDS(lodDistances);
}

void EffectController::OnFrame() {
    const bool wanted = Graphics::Get().QualityLevel() >= kLowestLevelWithEffects;
    for (const Ref<Component>& effect : {reflection, glow, edgeBlur, colorCorrection}) {
        // The comparison spares effects that are already in the wanted state a needless switch.
        if (effect && effect->Enabled() != wanted) effect->SetEnabled(wanted);
    }
}

COMPONENT(EffectController) {
    FIELDS(reflection, glow, edgeBlur, colorCorrection);
}

}  // namespace marvek
