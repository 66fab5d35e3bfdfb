#pragma once

#include <variant>

#include "engine/render/texture.h"

namespace marvek {

/// The name of a shader property, such as "_Color", turned into a number once.
class PropertyId {
public:
    PropertyId(std::string_view name);
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

    const std::string& Name() const;
    bool operator==(const PropertyId&) const = default;

private:
    std::size_t index_;
};

struct TextureSlot {
    Asset<Texture> texture;
    Vec2 scale{1};
    Vec2 offset{0};
};

/// Colours are kept as the artist picks them and reach the shader as linear light; vectors reach it as they are.
using PropertyValue = std::variant<float, Color, Vec4, TextureSlot>;

/// Named values for shaders. A missing value reads as 0, opaque black or no texture.
class PropertySet {
public:
    PropertySet() = default;
    PropertySet(const PropertySet&) = default;
    PropertySet& operator=(const PropertySet&) = default;
    virtual ~PropertySet() = default;

    bool HasProperty(PropertyId id) const { return Find(id) != nullptr; }

    float GetFloat(PropertyId id) const;
    Color GetColor(PropertyId id) const;
    Vec4 GetVector(PropertyId id) const;
    Asset<Texture> GetTexture(PropertyId id) const { return Slot(id).texture; }
    Vec2 GetTextureScale(PropertyId id) const { return Slot(id).scale; }
    Vec2 GetTextureOffset(PropertyId id) const { return Slot(id).offset; }

    void SetFloat(PropertyId id, float value) { Set(id, value); }
    void SetColor(PropertyId id, const Color& value) { Set(id, value); }
    void SetVector(PropertyId id, const Vec4& value) { Set(id, value); }
    void SetTexture(PropertyId id, Asset<Texture> texture);
    void SetTextureScale(PropertyId id, const Vec2& scale);
    void SetTextureOffset(PropertyId id, const Vec2& offset);
    void Set(PropertyId id, PropertyValue value);

    /// Null unless it has been set here.
    const PropertyValue* FindOwn(PropertyId id) const;

protected:
    virtual const PropertyValue* Find(PropertyId id) const { return FindOwn(id); }

private:
    TextureSlot Slot(PropertyId id) const;

    std::vector<std::pair<PropertyId, PropertyValue>> values_;
};

}  // namespace marvek
