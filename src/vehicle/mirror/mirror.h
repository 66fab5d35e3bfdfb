#pragma once

#include "engine/render/renderer.h"

namespace marvek {

/// Makes the camera on its object draw the picture of a rear-view mirror.
class QorMirrorReflection : public Component {
public:
    int m_TextureSize = 128;  ///< of each edge, pixels
    Asset<RenderTexture> m_ReflectionTexture;
    Asset<Material> MirrorMaterial;
    std::vector<Asset<Material>> sideMirrors;  ///< each shows its own outer part of the same picture

    /// Makes the picture in the size that the player has chosen.
    void InitMirror();

    void SetMirrorTextureToCustomProperty(const Asset<Material>& material, std::string_view property);
    void SetValueToCustomProperty(const Asset<Material>& material, std::string_view property, float value);
};

/// On a car whose mirror has a material of its own.
class CustomMirror : public Component {
public:
    Asset<Material> MirrorMaterial;
    Ref<Renderer> mirror;

    void Init(Object& mirrorCamera);
};

}  // namespace marvek
