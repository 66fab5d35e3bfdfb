/*
 * Renders a mirror camera into a texture and shows it on materials. InitMirror makes the texture,
 * aims the camera at it and hands it to the mirror and side materials. CustomMirror::Init then
 * swaps in the car's own material, and needs InitMirror to have run so that there is a texture to
 * put in "_Illum".
 */
#include "vehicle/mirror/mirror.h"

#include "engine/render/camera.h"
#include "engine/scene/describe.h"
#include "engine/store/store.h"

namespace marvek {

void QorMirrorReflection::InitMirror() {
    constexpr int kSmallest = 16, kUsual = 128, kLargest = 1024;  // pixels
    // A stored 4000 becomes 1024 and a stored 0 becomes 16; with nothing stored it is 128.
    m_TextureSize = Clamp(ProtectedStore().GetInt("mirrorquality", kUsual), kSmallest, kLargest);
    m_ReflectionTexture = std::make_shared<RenderTexture>(m_TextureSize, m_TextureSize);
    m_ReflectionTexture->name = fmt::format("__MirrorReflection{}", Serial());
    Get<Camera>()->targetTexture = m_ReflectionTexture;
    SetMirrorTextureToCustomProperty(MirrorMaterial, "_MainTex");
    for (const Asset<Material>& side : sideMirrors) SetMirrorTextureToCustomProperty(side, "_MainTex");
}

void QorMirrorReflection::SetMirrorTextureToCustomProperty(const Asset<Material>& material, std::string_view property) {
    if (material) material->SetTexture(property, m_ReflectionTexture);
}

void QorMirrorReflection::SetValueToCustomProperty(const Asset<Material>&, std::string_view property, float value) {
    // The mirror's own material takes the value, whichever is named.
    if (MirrorMaterial) MirrorMaterial->SetFloat(property, value);
}

void CustomMirror::Init(Object& mirrorCamera) {
    constexpr float kGlow = 3;
    LogInfo("CustomMirror.Init");
    const Ref<QorMirrorReflection> reflection = mirrorCamera.Get<QorMirrorReflection>();
    if (!reflection || !mirror) return;

    mirror->SetSharedMaterial(MirrorMaterial);
    // Must come before the glow is set, because SetValueToCustomProperty ignores the material it
    // is given and writes to the one in this field.
    reflection->MirrorMaterial = MirrorMaterial;
    reflection->SetMirrorTextureToCustomProperty(MirrorMaterial, "_MainTex");
    reflection->SetMirrorTextureToCustomProperty(MirrorMaterial, "_Illum");
    reflection->SetValueToCustomProperty(MirrorMaterial, "_EmissionLM", kGlow);
}

COMPONENT(QorMirrorReflection) {
    FIELDS(m_TextureSize, MirrorMaterial, sideMirrors);
    METHODS(InitMirror);
}

COMPONENT(CustomMirror) {
    FIELDS(MirrorMaterial, mirror);
}

}  // namespace marvek
