/*
 * Keeps a renderer's materials, its place in the list that cameras look through, and the test of
 * whether a view sees it. Changes of material and disabling call `Changed`, so that a subclass can
 * drop what it built from the old state. `SeenBy` combines the shadow setting, the level of detail
 * and the view's own test of bounds and layer.
 */
#include "engine/render/renderer.h"

#include "engine/render/graphics.h"
#include "engine/render/lod_group.h"
#include "engine/scene/describe.h"

namespace marvek {

void Renderer::SetSharedMaterials(std::vector<Asset<Material>> materials) {
    if (materials == materials_) return;
    materials_ = std::move(materials);
    Changed();
}

Asset<Material> Renderer::SharedMaterial(int slot) const {
    return slot >= 0 && slot < std::ssize(materials_) ? materials_[slot] : nullptr;
}

void Renderer::SetSharedMaterial(Asset<Material> material, int slot) {
    // A null for a slot that doesn't exist also counts as no change and returns here.
    if (material == SharedMaterial(slot)) return;
    // The slot just past the end is added: with two materials, slot 2 appends, while a material
    // for slot 3 or -1 makes `at` throw.
    if (slot == std::ssize(materials_)) materials_.emplace_back();
    materials_.at(slot) = std::move(material);
    Changed();
}

Asset<Material> Renderer::OwnMaterial(int slot) {
    const Asset<Material> shared = SharedMaterial(slot);
    // The list holds weak pointers, so it doesn't keep a replaced copy alive; the dead entries are
    // cleared here.
    std::erase_if(copies_, [](const auto& copy) { return copy.expired(); });
    // A material already copied for this renderer is returned as it is, so repeated calls keep
    // giving the same one.
    if (!shared || std::ranges::any_of(copies_, [&](const auto& copy) { return copy.lock() == shared; })) return shared;
    SetSharedMaterial(shared->Copy(), slot);
    copies_.push_back(materials_[slot]);
    return materials_[slot];
}

const std::vector<Asset<Material>>& Renderer::OwnMaterials() {
    for (int slot = 0; slot < std::ssize(materials_); ++slot) OwnMaterial(slot);
    return materials_;
}

// Worked out when asked, so that renderers of which nobody asks cost nothing.
bool Renderer::IsVisible() const {
    const auto sees = [this](const View& view) { return SeenBy(view); };
    return Running() && std::ranges::any_of(Graphics::Get().CameraViews(), sees);
}

bool Renderer::SeenBy(const View& view) const {
    if (!ShowsIn(view)) return false;
    // A mask of 5 shows in levels 0 and 2: for level 1, 5 >> 1 & 1 is 0 and it is hidden. Beyond
    // the last level the bit is unset too.
    if (InLodGroup() && !(lodLevels_ >> lodGroup_->LevelFor(view) & 1)) return false;
    return view.Sees(WorldBounds(), Owner().Layer());
}

void Renderer::OnEnable() {
    SetListed(true);
}

void Renderer::OnDisable() {
    SetListed(false);
    Changed();
}

void Renderer::SetListed(bool listed) {
    // `listIndex_` is -1 while unlisted, so a repeated call does nothing.
    if (listed == (listIndex_ >= 0)) return;
    std::vector<Renderer*>& list = Graphics::Get().renderers_;
    if (listed) {
        listIndex_ = static_cast<int>(list.size());
        list.push_back(this);
    } else {
        // The last entry fills the gap, which avoids a search but changes the order: when B leaves
        // A, B, C, the list becomes A, C and C's index becomes 1. If this one is itself the last,
        // it is written onto itself, so -1 has to be set afterwards.
        list[listIndex_] = list.back();
        list.back()->listIndex_ = listIndex_;
        list.pop_back();
        listIndex_ = -1;
    }
}

bool Renderer::InLodGroup() const {
    // A group that isn't running hides nothing: its renderers then show at any distance.
    return lodGroup_ && lodGroup_->Running();
}

ENGINE_COMPONENT(Renderer) {
    FIELDS(castShadows, receiveShadows, probeAnchor, lightmapIndex, lightmapScaleOffset);
    type.Property("materials", &Renderer::SharedMaterials, &Renderer::SetSharedMaterials);
    type.Property(
        "material", [](const Renderer& renderer) { return renderer.SharedMaterial(); },
        [](Renderer& renderer, Asset<Material> material) { renderer.SetSharedMaterial(std::move(material)); });
    type.Property("isVisible", &Renderer::IsVisible);
}

}  // namespace marvek
