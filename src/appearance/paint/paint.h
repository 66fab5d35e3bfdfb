#pragma once

#include "appearance/paint/paint_setup.h"
#include "appearance/paint/paint_type.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace marvek {

/// A mesh with this tag keeps its carbon, whatever its `Paint` holds.
inline constexpr std::string_view kCarbonTag = "Carbon";

/// The look of one painted mesh of a car or of its driver: a material, a type and six colours. It is kept in the plain
/// store for each car and kind of part, so all meshes of one kind look alike.
class Paint : public Component {
public:
    enum class PartType { Body, Rims, Windows, Chrome, Shade, Shade2, Neon, None, Racer };

    int material_number = 0;  ///< the slot of the mesh renderer beside it
    PartType partType = PartType::Body;

    Asset<Material> material;  ///< its own copy
    PaintType paintType = PaintType::Metallic;
    std::string prefix;  ///< of its keys: "Uaz_body"
    bool loaded = false;
    bool online = false;
    bool netshadow = false;  ///< on another player's car
    bool FactoryMode = false;
    Ref<Object> root;  ///< the car

    void OnStart() override;

    /// Takes the stored look, or else the mesh's own; with `setNew`, the plain metallic one. Only the first call acts.
    void Load(bool setNew);
    void Save();
    bool wasSaved() const;

    /// Takes the style "Materials/Body/" + `materialName`. False, and nothing changes, when there is none.
    bool LoadFromExample(std::string_view materialName);

    /// Shows `material` on the mesh.
    void PaintMesh();
    void UpdateCubemap();

    PaintSetup ToSetup();
    void FromSetup(const PaintSetup& setup);

    /// For a peer's text: false, and nothing changes, when it is no `PaintSetup`.
    bool FromSetupJson(std::string_view json);
    void CheckNetShadow();
    void SetToNetPlayerSyncVar();

    /// A colour that the type lacks reads as opaque black and cannot be set.
    bool MaterialHasProperty(std::string_view property) const;
    Color MaterialGetColor(std::string_view property) const;
    void MaterialSetColor(std::string_view property, const Color& color);
    Color GetActiveColor();

    std::string_view TypeToString() const { return FinishOf(paintType).word; }
    std::string_view ShaderNameFromType() const { return FinishOf(paintType).shaderName; }
    static PaintType TypeFromString(std::string_view word) { return PaintTypeOfWord(word); }
    static std::string_view PartTypeToString(PartType part);
    static PartType StringToPartType(std::string_view word);

private:
    bool LoadFromStore();
    bool LoadFromMesh();
    void SetTypeFromMaterial() { paintType = PaintTypeOfMaterial(material->name); }
    Asset<Material> LoadDefaultMaterial() const;
    std::optional<Color> LoadColor(std::string_view suffix, const Color& fallback) const;
    void SetTextureFromMesh(Material& target) const;
    void UpdateAO() const;
    Asset<Material> MeshMaterial() const;
};

/// The paints of one kind of part on and under `object`, parents first.
std::vector<Ref<Paint>> PaintsOf(const Object& object, Paint::PartType part, Search search = Search::All);

}  // namespace marvek
