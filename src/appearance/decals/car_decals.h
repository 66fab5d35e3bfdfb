#pragma once

#include "engine/render/mesh_renderer.h"

namespace marvek {

/// One car's decal: the decal chosen for the car, and for each place on the body where it lies, its offset, scale,
/// highlight colours and picture, all read from the protected store whenever they are applied.
class CarDecals : public Component {
public:
    static constexpr std::string_view kOff = "off";  ///< the decal that shows none
    static constexpr std::string_view kCustom = "custom";

    std::string CarName;                 ///< in every key of the car's decals
    std::string decalName{kOff};         ///< the one shown
    Ref<MeshRenderer> decal_top;         ///< each place draws with the decal shader of its first material
    Ref<MeshRenderer> decal_top_inside;  ///< shows the top's values, from the next `SetDecal` on
    Ref<MeshRenderer> decal_sides;
    Ref<MeshRenderer> decal_front;
    Ref<MeshRenderer> decal_back;

    void OnCreate() override;

    /// Shows the decal, or none for "off", and remembers it for the car.
    void SetDecal(std::string_view decal);
    void SetDecalParamsFromDB(std::string_view decal);

    // For a decal editor

    float GetFloatProperty(std::string_view place, std::string_view property) const;
    void SaveFloatProperty(std::string_view place, std::string_view property, float value);
    void ChangeFloatProperty(std::string_view place, std::string_view property, float delta);
    void SaveColorProperty(std::string_view place, std::string_view property, const Color& color);
    Color GetColor1(std::string_view place) const;
    Color GetColor2(std::string_view place) const;
    Color GetColor1A1(std::string_view place) const { return GetColor1(place).WithAlpha(1); }
    Color GetColor2A1(std::string_view place) const { return GetColor2(place).WithAlpha(1); }

    /// A picture file that the player chose for the "custom" decal at this place.
    void SaveCustomDecalPath(std::string_view place, std::string_view path);
    void SetTexture(Material& material, std::string_view place, std::string_view property) const;

    /// The key of one value of a decal at a place.
    static std::string KeyOf(std::string_view car, std::string_view place, std::string_view decal,
                             std::string_view property);

    /// The key of the decal that a car shows.
    static std::string DecalNameKey(std::string_view car);

    /// The resource of a decal's picture at a place: one whose name holds "_all" serves every place.
    static std::string TexturePathOf(std::string_view value, std::string_view place);

private:
    struct Place {
        Ref<MeshRenderer> CarDecals::*renderer;
        std::string_view word;  ///< in keys
    };
    static const Place kPlaces[];

    std::string Key(std::string_view place, std::string_view property) const;
    std::string CustomPathKey(std::string_view place) const;

    /// The renderer that an edit of the place shows on at once.
    Ref<MeshRenderer> EditedRenderer(std::string_view place) const;

    void ApplyPlace(MeshRenderer& renderer, std::string_view place) const;
    void ApplyPicture(MeshRenderer& renderer, Material& material, std::string_view place) const;
    bool ShowCustomPicture(Material& material, const std::string& path) const;
};

}  // namespace marvek
