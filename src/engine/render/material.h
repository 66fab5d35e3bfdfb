#pragma once

#include "engine/render/shader.h"

namespace marvek {

/// A shader with values for its properties. A value that is not set here is the global one of that name
/// (`Graphics::globals`), or else the shader's default.
///
/// Materials are shared by reference. What the game changes in a loaded one is undone between scenes.
class Material final : public Resource, public PropertySet {
public:
    static constexpr std::string_view kSuffix = ".material.json";
    static Asset<Material> FromFile(const ResourceFile& file);

    /// A new material of the shader "Shaders/" + `shaderName`.
    static Asset<Material> Create(std::string_view shaderName);

    explicit Material(Asset<Shader> shader);

    /// An independent material with the same name and values.
    Asset<Material> Copy() const;

    const Asset<Shader>& GetShader() const { return shader_; }

    /// Keeps the values and the state.
    void SetShader(Asset<Shader> shader);

    /// "_Color" and "_MainTex".
    Color MainColor() const { return GetColor("_Color"); }
    void SetMainColor(const Color& color) { SetColor("_Color", color); }
    Asset<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Asset<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

    int Queue() const { return state.Queue(); }
    void SetQueue(int queue) { state.queue = queue; }

    void Revert() override;

    RenderState state;

private:
    static Asset<Material> Begin(Json& json);
    const PropertyValue* Find(PropertyId id) const override;
    void TakeLookOf(const Material& other);

    Asset<Shader> shader_;
    Asset<const Material> asLoaded_;
};

}  // namespace marvek
