/*
 * Draws a car's decal on the places of its body from values in the protected store. SetDecal
 * switches the places on or off, saves the choice and then applies each place: numbers, colours
 * and last the picture, which decides whether the place stays visible. Edits go to the store first
 * and then straight to one renderer's material, so they show without a full reapply. The keys of a
 * decal's values contain decalName, so it has to be set before any of them is read or saved.
 */
#include "appearance/decals/car_decals.h"

#include "engine/core/files.h"
#include "engine/device/device.h"
#include "engine/scene/describe.h"
#include "engine/store/store.h"

namespace marvek {
namespace {

constexpr std::string_view kFolder = "Textures/Decals/";
constexpr std::string_view kEveryPlace = "_all";
constexpr std::string_view kTexture = "texture";
constexpr std::string_view kColor1 = "HighlightColor1", kColor2 = "HighlightColor2";
constexpr std::string_view kFloats[] = {"XPos", "YPos", "XScale", "YScale"};

/// Scales and offsets that no one has stored leave the decal where the shader puts it.
constexpr float kUnsetFloat = 1;

// One word serves the store and the shader: "XPos" ends the key and becomes "_XPos" on the
// material.
std::string ShaderName(std::string_view property) {
    return fmt::format("_{}", property);
}

Color StoredColor(std::string_view key, const Color& fallback) {
    return ToColor(ProtectedStore().GetColor(key, ToColor32(fallback)));
}

}  // namespace

// The top inside shares the keys of the top.
const CarDecals::Place CarDecals::kPlaces[] = {
    {&CarDecals::decal_top, "top"},     {&CarDecals::decal_top_inside, "top"}, {&CarDecals::decal_sides, "sides"},
    {&CarDecals::decal_front, "front"}, {&CarDecals::decal_back, "back"},
};

// For car "a", place "top", decal "flame" and property "XPos" this gives "a_top_flame_XPos".
// DecalDescription::CheckDefaultData builds the same key from its caption, so the two formats have
// to change together.
std::string CarDecals::KeyOf(std::string_view car, std::string_view place, std::string_view decal,
                             std::string_view property) {
    return fmt::format("{}_{}_{}_{}", car, place, decal, property);
}

std::string CarDecals::DecalNameKey(std::string_view car) {
    return fmt::format("{}_decalname", car);
}

// "flame" at "sides" becomes "Textures/Decals/flame_sides", while "flame_all" becomes
// "Textures/Decals/flame_all" at whichever place asks.
std::string CarDecals::TexturePathOf(std::string_view value, std::string_view place) {
    if (value.find(kEveryPlace) != value.npos) return fmt::format("{}{}", kFolder, value);
    return fmt::format("{}{}_{}", kFolder, value, place);
}

std::string CarDecals::Key(std::string_view place, std::string_view property) const {
    return KeyOf(CarName, place, decalName, property);
}

// No decal name goes in, so a car has one custom picture path for each place.
std::string CarDecals::CustomPathKey(std::string_view place) const {
    return fmt::format("{}_{}_custom_texture", CarName, place);
}

void CarDecals::OnCreate() {
    // For a car without a stored decal, SetDecal writes "off" under its key.
    // WornDecal::CheckDefaultData would then find the key taken, which is why the catalogue has to
    // be created first.
    SetDecal(ProtectedStore().GetString(DecalNameKey(CarName), kOff));
}

void CarDecals::SetDecal(std::string_view decal) {
    const bool shown = decal != kOff;
    for (const Place& place : kPlaces) {
        // Places without a renderer are passed over. One switched on here may go off again in
        // ApplyPicture when it has no picture.
        if (const Ref<MeshRenderer>& renderer = this->*place.renderer) renderer->Owner().SetActive(shown);
    }
    ProtectedStore().SetString(DecalNameKey(CarName), decal);
    decalName = decal;
    if (shown) SetDecalParamsFromDB(decal);
}

// Applies a decal without saving it as the car's choice. The name is set first because Key reads
// it for each value below.
void CarDecals::SetDecalParamsFromDB(std::string_view decal) {
    decalName = decal;
    for (const Place& place : kPlaces) {
        if (const Ref<MeshRenderer>& renderer = this->*place.renderer) ApplyPlace(*renderer, place.word);
    }
}

void CarDecals::ApplyPlace(MeshRenderer& renderer, std::string_view place) const {
    const Asset<Material> material = renderer.OwnMaterial();
    // Without a material the place stays as visible as SetDecal left it.
    if (!material) return;
    const Store& store = ProtectedStore();
    for (const std::string_view property : kFloats) {
        material->SetFloat(ShaderName(property), store.GetFloat(Key(place, property), kUnsetFloat));
    }
    material->SetColor(ShaderName(kColor1), StoredColor(Key(place, kColor1), kWhite));
    material->SetColor(ShaderName(kColor2), StoredColor(Key(place, kColor2), kBlack));
    ApplyPicture(renderer, *material, place);
}

void CarDecals::ApplyPicture(MeshRenderer& renderer, Material& material, std::string_view place) const {
    const bool custom = decalName == kCustom;
    // Only the picture of the custom decal has a key of its own; its offsets, scales and colours
    // lie under the decal name "custom" like those of any other decal.
    const std::string value = ProtectedStore().GetString(custom ? CustomPathKey(place) : Key(place, kTexture));
    bool shown = !value.empty();
    if (shown && custom) {
        shown = ShowCustomPicture(material, value);
    } else if (shown) {
        material.SetMainTexture(TryLoad<Texture>(TexturePathOf(value, place)));
    }
    // Runs on both outcomes, so a place hidden for lack of a picture comes back once a later decal
    // has one.
    renderer.Owner().SetActive(shown);
}

// A path refused by the folder check and a file that gives no picture end alike: a log line and
// false, on which the caller hides the place.
bool CarDecals::ShowCustomPicture(Material& material, const std::string& path) const {
    LogInfo("CD.PathValue={}", path);
    // The path comes from the store, so it may name any file: only the player's own folder is read.
    const std::optional<std::filesystem::path> file = FileInsideFolder(Device::Get().PlayerFolder(), path);
    Asset<Texture> picture = file ? LoadPictureFile(*file) : nullptr;
    if (!picture) {
        LogInfo("CD.LoadImageFromGalery.Couldn't load texture from {}", path);
        return false;
    }
    material.SetMainTexture(std::move(picture));
    return true;
}

// Edits

Ref<MeshRenderer> CarDecals::EditedRenderer(std::string_view place) const {
    // Only the top renderer: the top inside follows with the next `SetDecal`.
    const auto found = std::ranges::find(kPlaces, place, &Place::word);
    // The search stops at the first match, so decal_top has to stay ahead of decal_top_inside in
    // kPlaces. An unknown place gives an empty reference, and the edit is then stored without
    // being shown.
    return found == std::end(kPlaces) ? Ref<MeshRenderer>() : this->*found->renderer;
}

float CarDecals::GetFloatProperty(std::string_view place, std::string_view property) const {
    return ProtectedStore().GetFloat(Key(place, property));
}

// Stores the value under the decal in decalName before looking for a renderer, so a place that has
// none still keeps its edit.
void CarDecals::SaveFloatProperty(std::string_view place, std::string_view property, float value) {
    Store& store = ProtectedStore();
    store.SetFloat(Key(place, property), value);
    store.Save();
    const Ref<MeshRenderer> renderer = EditedRenderer(place);
    if (!renderer) return;
    if (const Asset<Material> material = renderer->OwnMaterial()) material->SetFloat(ShaderName(property), value);
}

// The sum is not clamped: a stored 0.5 with a delta of 0.25 is saved and shown as 0.75.
void CarDecals::ChangeFloatProperty(std::string_view place, std::string_view property, float delta) {
    SaveFloatProperty(place, property, GetFloatProperty(place, property) + delta);
}

void CarDecals::SaveColorProperty(std::string_view place, std::string_view property, const Color& color) {
    Store& store = ProtectedStore();
    // The store gets the Color32 form, while the material below takes the colour as passed; the
    // stored form shows from the next apply on.
    store.SetColor(Key(place, property), ToColor32(color));
    store.Save();
    const Ref<MeshRenderer> renderer = EditedRenderer(place);
    if (!renderer) return;
    if (const Asset<Material> material = renderer->OwnMaterial()) material->SetColor(ShaderName(property), color);
}

Color CarDecals::GetColor1(std::string_view place) const {
    return StoredColor(Key(place, kColor1), kWhite);
}

Color CarDecals::GetColor2(std::string_view place) const {
    return StoredColor(Key(place, kColor2), kWhite);
}

// Only records the path. The picture changes when the "custom" decal is next applied.
void CarDecals::SaveCustomDecalPath(std::string_view place, std::string_view path) {
    ProtectedStore().SetString(CustomPathKey(place), path);
}

void CarDecals::SetTexture(Material& material, std::string_view place, std::string_view property) const {
    const std::string value = ProtectedStore().GetString(Key(place, property));
    material.SetMainTexture(TryLoad<Texture>(fmt::format("{}{}_{}", kFolder, value, place)));
}

COMPONENT(CarDecals) {
    FIELDS(CarName, decalName, decal_top, decal_top_inside, decal_sides, decal_front, decal_back);
    METHODS(SetDecal, SetDecalParamsFromDB, GetFloatProperty, SaveFloatProperty, ChangeFloatProperty, SaveColorProperty,
            GetColor1, GetColor2, GetColor1A1, GetColor2A1, SaveCustomDecalPath);
}

}  // namespace marvek
