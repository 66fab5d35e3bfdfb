/*
 * Builds materials from files or shader names and looks up their values. `FromFile` lets `Begin`
 * choose the starting point, lays the file's own values over it and keeps a snapshot of the
 * result. That snapshot serves `Revert` and any material that names this one as its base.
 */
#include "engine/render/material.h"

#include "engine/render/graphics.h"
#include "engine/scene/describe.h"

namespace marvek {
namespace {

std::string ShaderPath(std::string_view name) {
    return fmt::format("Shaders/{}", name);
}

}  // namespace

Asset<Material> Material::FromFile(const ResourceFile& file) {
    Json json = file.ParseJson();
    const Asset<Material> material = Begin(json);
    // Members that name a shader property are set and removed, so that what is left in `json` can
    // be read as render state. An unknown key with a leading underscore fails here; other unknown
    // keys stay for that later read.
    std::erase_if(json.Members(), [&](const Json::Member& member) {
        const Shader::Property* property = material->shader_->FindProperty(member.key);
        if (property) material->Set(property->id, property->Read(member.value));
        if (!property && member.key.starts_with('_')) {
            member.value.Fail(fmt::format("the shader {} has no property {}", material->shader_->name, member.key));
        }
        return property != nullptr;
    });
    ReadValue(material->state, json);
    // Taken last, once values and state are complete. The snapshot has no snapshot of its own, and
    // nor has any other copy, so `Revert` does nothing on those.
    material->asLoaded_ = material->Copy();
    return material;
}

/// Takes "base" and "shader" out of `json`.
Asset<Material> Material::Begin(Json& json) {
    Asset<Material> base;
    if (const auto path = json.Take("base")) ReadValue(base, *path);
    Asset<Shader> shader;
    if (const auto shaderName = json.Take("shader")) {
        shader = TryLoad<Shader>(ShaderPath(shaderName->AsString()));
        if (!shader) shaderName->Fail(fmt::format("there is no shader {}", shaderName->Dump()));
    }
    if (!shader && !base) json.Fail("a material needs a \"shader\" or a \"base\"");

    // The base as its file has it, and not what the game has made of it since.
    const Asset<Material> material = base ? base->asLoaded_->Copy() : std::make_shared<Material>(shader);
    // Replaces just the shader: the values and state copied from the base stay.
    if (shader) material->SetShader(shader);
    return material;
}

Asset<Material> Material::Create(std::string_view shaderName) {
    return std::make_shared<Material>(Load<Shader>(ShaderPath(shaderName)));
}

Material::Material(Asset<Shader> shader) {
    // Goes first because it throws on null, and the next line reads the shader.
    SetShader(std::move(shader));
    state = shader_->State();
}

Asset<Material> Material::Copy() const {
    const auto copy = std::make_shared<Material>(shader_);
    copy->name = name;
    copy->TakeLookOf(*this);
    return copy;
}

void Material::SetShader(Asset<Shader> shader) {
    if (!shader) throw std::invalid_argument("a material needs a shader");
    shader_ = std::move(shader);
}

void Material::Revert() {
    if (asLoaded_) TakeLookOf(*asLoaded_);
}

// Own value, then global, then the shader's default. A property that the shader doesn't declare is
// found only if set here, even when a global has that name. The returned pointer belongs to
// whichever of the three holds the value.
const PropertyValue* Material::Find(PropertyId id) const {
    if (const PropertyValue* own = FindOwn(id)) return own;
    const Shader::Property* property = shader_->FindProperty(id);
    if (!property) return nullptr;
    const PropertyValue* global = Graphics::Exists() ? Graphics::Get().globals.FindOwn(id) : nullptr;
    return global ? global : &property->initial;
}

void Material::TakeLookOf(const Material& other) {
    PropertySet::operator=(other);
    shader_ = other.shader_;
    state = other.state;
}

}  // namespace marvek
