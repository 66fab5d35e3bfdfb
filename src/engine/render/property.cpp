/*
 * Numbers property names and stores values under those numbers. Every `PropertyId` goes through
 * one table shared by the whole program, so equal names compare as equal integers. Getters read
 * through the virtual `Find`, which a subclass can extend with fallbacks, while setters work on
 * the set's own values.
 */
#include "engine/render/property.h"

#include <deque>
#include <unordered_map>

namespace marvek {
namespace {

// The map's keys are views into the strings of `names`. A deque doesn't move its elements when it
// grows at the end, so the views stay valid; a vector could move short strings and break them.
struct NameTable {
    std::deque<std::string> names;
    std::unordered_map<std::string_view, std::size_t> indices;
};

NameTable& Names() {
    // Built on first use, so ids that are themselves static objects can be made before `main`.
    static NameTable table;
    return table;
}

TextureSlot AsSlot(const PropertyValue* value) {
    const auto* slot = std::get_if<TextureSlot>(value);
    return slot ? *slot : TextureSlot();
}

}  // namespace

PropertyId::PropertyId(std::string_view name) {
    auto& [names, indices] = Names();
    auto known = indices.find(name);
    // The map's size before the insertion is the new index: with two names known, the third gets
    // 2, its place in `names`.
    if (known == indices.end()) known = indices.emplace(names.emplace_back(name), indices.size()).first;
    index_ = known->second;
}

const std::string& PropertyId::Name() const {
    return Names().names[index_];
}

float PropertySet::GetFloat(PropertyId id) const {
    // `std::get_if` gives null for a null pointer as well as for another type, so a missing value
    // and one of the wrong type both read as 0. The other getters rely on this too.
    const auto* value = std::get_if<float>(Find(id));
    return value ? *value : 0;
}

Color PropertySet::GetColor(PropertyId id) const {
    const PropertyValue* value = Find(id);
    // Colours and vectors stand in for each other, component by component, with w as alpha.
    if (const auto* vector = std::get_if<Vec4>(value)) return {vector->x, vector->y, vector->z, vector->w};
    const auto* color = std::get_if<Color>(value);
    return color ? *color : kBlack;
}

Vec4 PropertySet::GetVector(PropertyId id) const {
    const PropertyValue* value = Find(id);
    if (const auto* color = std::get_if<Color>(value)) return {color->r, color->g, color->b, color->a};
    const auto* vector = std::get_if<Vec4>(value);
    return vector ? *vector : Vec4(0);
}

TextureSlot PropertySet::Slot(PropertyId id) const {
    return AsSlot(Find(id));
}

void PropertySet::SetTexture(PropertyId id, Asset<Texture> texture) {
    // Scale and offset come from the set's own slot, not from a fallback; without one they start
    // at 1 and 0.
    const TextureSlot old = AsSlot(FindOwn(id));
    Set(id, TextureSlot{std::move(texture), old.scale, old.offset});
}

void PropertySet::SetTextureScale(PropertyId id, const Vec2& scale) {
    const TextureSlot old = AsSlot(FindOwn(id));
    Set(id, TextureSlot{old.texture, scale, old.offset});
}

void PropertySet::SetTextureOffset(PropertyId id, const Vec2& offset) {
    const TextureSlot old = AsSlot(FindOwn(id));
    Set(id, TextureSlot{old.texture, old.scale, offset});
}

void PropertySet::Set(PropertyId id, PropertyValue value) {
    if (const PropertyValue* own = FindOwn(id)) {
        // The const comes from `FindOwn` alone; `values_` can be changed here.
        const_cast<PropertyValue&>(*own) = std::move(value);
    } else {
        values_.emplace_back(id, std::move(value));
    }
}

// A linear search. Adding another value may move the vector's contents, so don't keep the pointer
// across a `Set` of a new id.
const PropertyValue* PropertySet::FindOwn(PropertyId id) const {
    for (const auto& [key, value] : values_) {
        if (key == id) return &value;
    }
    return nullptr;
}

}  // namespace marvek
