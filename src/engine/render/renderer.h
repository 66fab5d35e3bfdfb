#pragma once

#include "engine/render/material.h"
#include "engine/render/view.h"

namespace marvek {

class DrawQueue;
class LodGroup;

enum class ShadowCasting { Off, On, ShadowsOnly };

/// The base of all that cameras see. A subclass says where it is and hands in meshes for each view that sees it.
/// One that overrides `OnEnable` or `OnDisable` calls these as well.
class Renderer : public Component {
public:
    ShadowCasting castShadows = ShadowCasting::On;
    bool receiveShadows = true;
    Ref<Object> probeAnchor;               ///< takes its reflection probe from there, and not from its own centre
    int lightmapIndex = -1;                ///< in `Environment::lightmaps`
    Vec4 lightmapScaleOffset{1, 1, 0, 0};  ///< applied to the mesh's second texture coordinates

    /// One for each part of the mesh. Changing one of these changes all that share it.
    const std::vector<Asset<Material>>& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<Asset<Material>> materials);

    /// Null when there is no such slot.
    Asset<Material> SharedMaterial(int slot = 0) const;
    void SetSharedMaterial(Asset<Material> material, int slot = 0);

    /// A material that is this renderer's alone: the shared one is copied the first time that this is asked.
    Asset<Material> OwnMaterial(int slot = 0);
    const std::vector<Asset<Material>>& OwnMaterials();

    /// The box around all that it draws; empty when that is nothing.
    virtual Bounds WorldBounds() const = 0;

    /// Whether a camera had it in view at the end of the last frame, drawn or not.
    bool IsVisible() const;

    virtual bool SeenBy(const View& view) const;

    /// Called for each view that sees it, just before that view is drawn, so a mesh may be rebuilt for the view.
    virtual void Submit(const View& view, DrawQueue& queue) = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// What it draws, or whether it does, has changed.
    virtual void Changed() {}

    /// Cameras look only at listed renderers.
    void SetListed(bool listed);

    bool InLodGroup() const;

    /// By its shadow setting alone.
    bool ShowsIn(const View& view) const {
        return castShadows != (view.shadowMap ? ShadowCasting::Off : ShadowCasting::ShadowsOnly);
    }

private:
    friend class Graphics;
    friend class LodGroup;

    std::vector<Asset<Material>> materials_;
    std::vector<std::weak_ptr<Material>> copies_;  ///< those that `OwnMaterial` made
    Ref<LodGroup> lodGroup_;
    unsigned lodLevels_ = 0;  ///< a bit for each level of the group that it shows in
    int listIndex_ = -1;
};

}  // namespace marvek
