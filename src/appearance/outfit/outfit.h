#pragma once

#include "appearance/outfit/outfit_setup.h"
#include "appearance/roles.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace marvek {

/// The outfit's text as a room keeps it for a player: on the car's root, beside `LookPublisher`.
class SharedOutfit {
public:
    virtual bool IsNetShadow() const = 0;
    virtual const std::string& OutfitJson() const = 0;
    virtual void SetOutfitJson(const std::string& json) = 0;

protected:
    ~SharedOutfit() = default;
};

/// Dresses the driver's figure: one garment of each list, and colours that go to materials by their names.
class Outfit final : public Component, public Wardrobe, public CarDriver {
public:
    /// Garments exclude each other only by what they hide.
    struct Garment {
        std::vector<Ref<Object>> showMeshes, hideMeshes;

        static void Describe(Description<Garment>& type);
    };

    std::string prefix;  ///< of its key in the protected store
    std::vector<Garment> hair, top, bottom, shoes, sunglasses, gloves, beards;

    OutfitSetup setup;
    std::string setupJson;  ///< as it was last loaded or received

    void SetParamsFromJson();
    void LoadParamsOffline();
    void SaveParamsOffline() override;
    void SetJsonFromSetup() { setupJson = setup.ToJson(); }

    /// The owner of this figure, another player, has changed clothes.
    void UpdateOutfitJson(std::string_view oldSetupJson, std::string_view newSetupJson);

    int GarmentCount(int garment) const override;
    void UpdateGarment(int garment, int step) override;
    static void ShowGarment(std::int64_t index, const std::vector<Garment>& list, int& indexField);

    void SetColor(std::string_view fieldName, const Color& color) override;
    void MaterialsToSetup();

    static bool MaterialIs(const Material& material, std::string_view kind);
    static const char* HairOrHatParam(const Material& material);
    static Color WithAlpha1(const Color& color) { return color.WithAlpha(1); }

    Ref<Object> DrivenCar() const override;

    void OnStart() override;

    /// Where the protected store keeps the outfit of the figure of that prefix.
    static std::string StoreKey(std::string_view figurePrefix) { return std::string(figurePrefix) + "_setup"; }

private:
    std::string Key() const { return StoreKey(prefix); }
    void LogStart(int step) const;

    /// False, with nothing changed, for a text that cannot be read.
    bool Wear(std::string_view json);

    /// Visits each colour of the figure's own materials with the field of `setup` that holds it.
    void ForEachColor(const std::function<void(Material&, const char* property, std::int64_t& field)>& visit);
};

}  // namespace marvek
