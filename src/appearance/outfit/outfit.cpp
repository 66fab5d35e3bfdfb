/*
 * Dresses a driver figure from a setup of garment indices and packed colours that is kept as JSON.
 * At the start the text comes from the room for another player's figure, otherwise from the store,
 * and where that gives nothing readable the colours are taken from the figure's own materials.
 * Wear turns text into the setup and SetParamsFromJson puts the setup on meshes and materials,
 * while MaterialsToSetup copies colours the other way. Both directions walk the materials through
 * ForEachColor, so one table governs what is read and what is written.
 */
#include "appearance/outfit/outfit.h"

#include "engine/core/text.h"
#include "engine/render/skinned_renderer.h"
#include "engine/scene/describe.h"
#include "engine/store/store.h"
#include "shell/utilities/color_codes.h"
#include "shell/utilities/u5.h"
#include "vehicle/driver/racer_controller.h"

namespace marvek {
namespace {

using Setup = OutfitSetup;

// The position in this table is the garment number that GarmentCount and UpdateGarment take, so a
// new order changes what callers get. SetParamsFromJson also dresses in this order, and for a mesh
// named by two kinds the later one decides.
constexpr std::pair<std::vector<Outfit::Garment> Outfit::*, int Setup::*> kGarmentKinds[] = {
    {&Outfit::hair, &Setup::hair_num},
    {&Outfit::top, &Setup::top_num},
    {&Outfit::bottom, &Setup::bottom_num},
    {&Outfit::shoes, &Setup::shoes_num},
    {&Outfit::sunglasses, &Setup::sunglasses_num},
    {&Outfit::gloves, &Setup::gloves_num},
    {&Outfit::beards, &Setup::beards_num},
};

struct MaterialKind {
    std::string_view word;
    std::vector<std::pair<const char*, std::int64_t Setup::*>> colors;  ///< a null property depends on the material
};

/// A material is of the first kind whose word is in its name.
const MaterialKind kMaterialKinds[] = {
    {"skin",
     {{"_Color1", &Setup::SkinColor1},
      {"_Color2", &Setup::SkinColor2},
      {"_Color3", &Setup::SkinColor3},
      {"_Reflection", &Setup::SkinReflectionColor}}},
    {"eye",
     {{"_Color1", &Setup::EyeColor1},
      {"_Color2", &Setup::EyeColor2},
      {"_Color3", &Setup::EyeColor3},
      {"_Reflection", &Setup::EyeReflectionColor}}},
    {"lash", {{"_Color", &Setup::EyeLashColor}}},
    {"hair", {{nullptr, &Setup::HairColor}}},
    {"top",
     {{"_Color1", &Setup::ClothUpColor1}, {"_Color2", &Setup::ClothUpColor2}, {"_Color3", &Setup::ClothUpColor3}}},
    {"bottom",
     {{"_Color1", &Setup::ClothDownColor1},
      {"_Color2", &Setup::ClothDownColor2},
      {"_Color3", &Setup::ClothDownColor3}}},
    {"glass", {{"_Color", &Setup::SunglassColor1}}},
    {"frame", {{"_Color", &Setup::SunglassColor2}}},
    {"gloves", {{"_Color", &Setup::GlovesColor}}},
    {"shoes", {{"_Color", &Setup::ShoesColor}}},
};

std::int64_t Packed(const Color& color) {
    return QorUtils::ConvertColor32ToLong(ToColor32(color));
}

Color Unpacked(std::int64_t color) {
    return ToColor(QorUtils::ConvertLongToColor32(color));
}

}  // namespace

void Outfit::LogStart(int step) const {
    LogInfo("{}<color=#9900FF>Outfit.Start.{}</color>", Owner().Name(), step);
}

// Empty when the figure has no racer controller or its controller has no car.
Ref<Object> Outfit::DrivenCar() const {
    const Ref<RacerController> racer = Get<RacerController>();
    return racer ? racer->car : nullptr;
}

void Outfit::OnStart() {
    LogStart(1);
    const Ref<SharedOutfit> player = DrivenCar() ? DrivenCar()->Get<SharedOutfit>() : nullptr;
    if (U5::IsOnline()) {
        LogStart(2);
        // Online, a figure whose car has no SharedOutfit loads nothing and keeps the look it was
        // made with.
        if (!player) return;
        LogStart(3);
        if (player->IsNetShadow()) {
            LogStart(4);
            // Wear does not save, so another player's outfit stays out of this player's store.
            Wear(player->OutfitJson());
            return;
        }
    }
    LogStart(U5::IsOnline() ? 5 : 6);
    LogStart(7);
    LoadParamsOffline();
    // A key that exists while setupJson is still empty means that Wear refused the stored text;
    // the shared outfit is then left alone.
    const bool unreadable = ProtectedStore().HasKey(Key()) && setupJson.empty();
    if (player && !unreadable) player->SetOutfitJson(setupJson);
}

// Parses before it changes anything, so on a bad text the setup, setupJson and the look stay as
// they were.
bool Outfit::Wear(std::string_view json) {
    const std::optional<Setup> read = Setup::FromJson(json);
    if (!read) return false;
    setupJson = json;
    setup = *read;
    SetParamsFromJson();
    return true;
}

void Outfit::LoadParamsOffline() {
    const bool stored = ProtectedStore().HasKey(Key());
    if (stored && Wear(ProtectedStore().GetString(Key()))) return;
    // Also after an unreadable text, or the next change in the paint shop would turn all other colours black.
    MaterialsToSetup();
    // MaterialsToSetup fills in colours only; this also shows the garments at the setup's indices.
    // After an unreadable text the meshes are left as they are.
    if (!stored) SetParamsFromJson();
}

void Outfit::SaveParamsOffline() {
    ProtectedStore().SetString(Key(), setup.ToJson());
}

void Outfit::UpdateOutfitJson(std::string_view, std::string_view newSetupJson) {
    const Ref<RacerController> racer = Get<RacerController>();
    // Only a figure driven from the network takes the text, so a message cannot change the local
    // player's own outfit.
    if (racer && racer->netShadow) Wear(newSetupJson);
}

int Outfit::GarmentCount(int garment) const {
    return HasIndex(kGarmentKinds, garment) ? Count(this->*kGarmentKinds[garment].first) : 0;
}

// Step 0 shows the present garment again. Of four garments, step 1 from index 3 gives 4 and wraps
// to 0, and step -1 from 0 gives 3.
void Outfit::UpdateGarment(int garment, int step) {
    if (!HasIndex(kGarmentKinds, garment)) return;
    const auto& [list, index] = kGarmentKinds[garment];
    // Added in 64 bits, so a large index from a stored text cannot overflow before ShowGarment
    // brings it into range.
    ShowGarment(std::int64_t{setup.*index} + step, this->*list, setup.*index);
}

void Outfit::ShowGarment(std::int64_t index, const std::vector<Garment>& list, int& indexField) {
    // With no garments of this kind the index keeps its value.
    if (list.empty()) return;
    indexField = index < 0 ? Count(list) - 1 : (index < Count(list) ? static_cast<int>(index) : 0);
    // Hiding comes first, so a mesh that is in both lists ends up shown.
    for (const Ref<Object>& mesh : list[indexField].hideMeshes) mesh->SetActive(false);
    for (const Ref<Object>& mesh : list[indexField].showMeshes) mesh->SetActive(true);
}

bool Outfit::MaterialIs(const Material& material, std::string_view kind) {
    return Contains(ToUpper(material.name), ToUpper(kind));
}

const char* Outfit::HairOrHatParam(const Material& material) {
    // Stands in for the null property in the hair row of kMaterialKinds, as hats and hair name
    // their colour differently.
    return MaterialIs(material, "hat") ? "_Color1" : "_Color";
}

// Visits the materials of direct children that have a skinned renderer. The visitor gets a
// reference to the setup's own field, so it can write to it and tell fields apart by address.
void Outfit::ForEachColor(const std::function<void(Material&, const char*, std::int64_t&)>& visit) {
    for (const Ref<Object>& child : Owner().Children()) {
        const Ref<SkinnedRenderer> renderer = child->Get<SkinnedRenderer>();
        if (!renderer) continue;
        for (const Asset<Material>& material : renderer->OwnMaterials()) {
            const auto isOf = [&](const MaterialKind& kind) { return material && MaterialIs(*material, kind.word); };
            // The order of the rows matters: a name with both "hair" and "top" in it counts as
            // hair.
            const auto kind = std::ranges::find_if(kMaterialKinds, isOf);
            if (kind == std::end(kMaterialKinds)) continue;
            for (const auto& [property, field] : kind->colors) {
                visit(*material, property ? property : HairOrHatParam(*material), setup.*field);
            }
        }
    }
}

// Works from setup, not from setupJson, so the setup has to be filled first.
void Outfit::SetParamsFromJson() {
    for (int garment = 0; garment < Count(kGarmentKinds); ++garment) UpdateGarment(garment, 0);
    ForEachColor([this](Material& material, const char* property, const std::int64_t& field) {
        // Lashes are drawn with full alpha whatever alpha was stored.
        material.SetColor(property, &field == &setup.EyeLashColor ? WithAlpha1(Unpacked(field)) : Unpacked(field));
    });
}

void Outfit::MaterialsToSetup() {
    ForEachColor([this](Material& material, const char* property, std::int64_t& field) {
        // Where several materials share a field, the last one visited decides its value.
        field = Packed(material.GetColor(property));
        if (&field == &setup.EyeLashColor || &field == &setup.HairColor) material.SetColor(property, Unpacked(field));
    });
}

void Outfit::SetColor(std::string_view fieldName, const Color& color) {
    // An unknown field name changes no colour, yet the outfit is still applied and saved.
    if (std::int64_t* field = setup.FindColor(fieldName)) *field = Packed(color);
    SetParamsFromJson();
    SaveParamsOffline();
}

RECORD(Outfit::Garment) {
    FIELDS(showMeshes, hideMeshes);
}

COMPONENT(Outfit) {
    FIELDS(prefix, hair, top, bottom, shoes, sunglasses, gloves, beards, setupJson);
    METHODS(UpdateGarment, SetColor, SaveParamsOffline, LoadParamsOffline);
}

}  // namespace marvek
