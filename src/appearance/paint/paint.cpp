/*
 * Gives one painted mesh its own material, and moves that look between the plain store, the mesh
 * and the room. `Load` fills `material` and `paintType` from the store or the mesh, shows them
 * through `PaintMesh` and, in a room, publishes them as JSON. On another player's car it stops
 * early, and the look comes in through `FromSetupJson` instead. The colour accessors depend on
 * both `material` and `paintType`, so these two are set before a colour is read or written.
 */
#include "appearance/paint/paint.h"

#include "appearance/car_identity.h"
#include "engine/core/text.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "shell/utilities/color_codes.h"
#include "vehicle/car_description.h"

namespace marvek {
namespace {

// `PaintsOf` filters by part, but words and setters come from this table: the word becomes part of
// the store keys, so changing one orphans saved looks.
struct PartKind {
    std::string_view word;
    std::string_view defaultMaterial;
    std::string_view setter;  ///< of the networked car
};

// In the order of `Paint::PartType`.
constexpr PartKind kPartKinds[] = {
    {"body", "Metallic4", "paint_body_setup"},     {"rims", "Metallic4", "paint_rims_setup"},
    {"windows", "Glass10", "paint_windows_setup"}, {"chrome", "Metallic2", "paint_chrome_setup"},
    {"shade", "Glass10", "paint_shade1_setup"},    {"shade2", "Glass10", "paint_shade2_setup"},
    {"neon", "Neon", "paint_neon_setup"},          {"body", "Metallic1", ""},
    {"racer", "Racer", "paint_racer_setup"},
};

constexpr std::string_view kOpaqueWindows = "Windows2";
// Stands for a missing key too, as `LoadColor` passes it as the store's default.
constexpr std::string_view kKeepColor = "empty";
constexpr float kAoShare = 0.2f;

// A value outside the table, such as 9 or a negative one cast to a huge index, gets the row of
// `None`, whose empty setter keeps it from being published.
const PartKind& KindOf(Paint::PartType part) {
    const bool known = static_cast<std::size_t>(part) < std::size(kPartKinds);
    return kPartKinds[static_cast<std::size_t>(known ? part : Paint::PartType::None)];
}

// A car without a description counts as having opaque windows.
bool HasOpaqueWindows(const Object& car) {
    const auto description = car.Get<QorCarDescription>();
    return !description || !description->transparent_windows;
}

std::string MaterialPath(std::string_view word) {
    return fmt::format("Materials/Body/{}", word);
}

/// Null when there is no such material.
Asset<Material> CopyOfMaterial(std::string_view word) {
    // The loaded asset is shared, so it is copied before a part recolours it; otherwise other
    // users of the same material would change with it.
    const Asset<Material> shared = TryLoad<Material>(MaterialPath(word));
    return shared ? shared->Copy() : nullptr;
}

/// The garage shows the car in one of several places.
std::string PlaceName() {
    const auto garage = SceneName() == "garage" ? FindRole<PaintShopHost>("garage") : nullptr;
    return garage ? garage->active_background_name : SceneName();
}

// A blurred cube exists by name for three places only: "sochi" gives "sochi_low", while other
// places share "way1_low". `Unchanged` does not get here, since `UpdateCubemap` returns first.
std::string CubemapName(PaintFinish::Cube cube) {
    if (cube == PaintFinish::Cube::Duo) return "garage_duo";
    const std::string place = PlaceName();
    if (cube == PaintFinish::Cube::Scene) return place;
    return place == "garage" || place == "dynamometer" || place == "sochi" ? place + "_low" : "way1_low";
}

}  // namespace

// In factory mode nothing is loaded at the start, so the mesh keeps the material it came with.
void Paint::OnStart() {
    FactoryMode = ProtectedStore().GetBool("FactoryMode");
    if (!FactoryMode && !loaded) Load(false);
}

// `CheckNetShadow` comes first because it sets `root`, which the prefix needs, and it runs even
// when the look is already loaded. A failed load leaves `loaded` false, so a later call tries
// again.
void Paint::Load(bool setNew) {
    CheckNetShadow();
    if (loaded || partType == PartType::None) return;
    prefix = fmt::format("{}_{}", CarNameOf(*root), PartTypeToString(partType));
    // In a room, whose car this is decides, replacing what the link has just reported.
    if (online) netshadow = !IsLocalPlayersCar(*root);
    if (netshadow) return;

    // With `setNew` and no saved keys, `LoadFromStore` still runs and falls back on its defaults,
    // "Metallic" and "ctMetallic". Without `setNew`, an unsaved part takes the mesh's material.
    loaded = wasSaved() || setNew ? LoadFromStore() : LoadFromMesh();
    if (!loaded) return;
    PaintMesh();
    if (online) SetToNetPlayerSyncVar();
}

bool Paint::wasSaved() const {
    return PlainStore().HasKey(prefix + "_material");
}

bool Paint::LoadFromStore() {
    const std::string word = PlainStore().GetString(prefix + "_material", "Metallic");
    Asset<Material> stored = CopyOfMaterial(word);
    if (!stored) {
        LogInfo("<color=#9900aa>Cant find material: {}</color>", word);
        stored = LoadDefaultMaterial();
        if (!stored) return false;
    }
    material = std::move(stored);
    material->name = word;
    paintType = TypeFromString(PlainStore().GetString(prefix + "_type", "ctMetallic"));
    // `Save` derives the material word from this label, so it has to follow the type.
    material->GetShader()->name = ShaderNameFromType();

    // The copied material's own colour is the fallback for a key that is not stored. Properties
    // that the type lacks are read as black and then skipped by `MaterialSetColor`.
    for (const std::string_view property : kPaintColors) {
        const std::optional<Color> color = LoadColor(property, MaterialGetColor(property));
        if (!color) return false;
        MaterialSetColor(property, *color);
    }
    // Must happen before `PaintMesh` replaces the mesh's material, as the decal is taken from the
    // one still shown.
    SetTextureFromMesh(*material);
    return true;
}

bool Paint::LoadFromMesh() {
    const Asset<Material> own = MeshMaterial();
    if (!own) return false;
    material = own->Copy();
    // An instance's name, such as "Metallic4 (Instance)", becomes "Metallic4" again. The type is
    // worked out from this name, and peers look the material up by it.
    material->name = ReplaceAll(own->name, " (Instance)", "");
    SetTypeFromMaterial();
    return true;
}

// The fallback for a material word that cannot be found, stored or received. Windows of a car with
// opaque glass get "Windows2" instead of "Glass10".
Asset<Material> Paint::LoadDefaultMaterial() const {
    LogInfo("<color=#8800ff>*** LoadDefaultMaterial *** </color>");
    const bool opaqueWindows = partType == PartType::Windows && HasOpaqueWindows(CarOf(Owner()));
    const std::string_view word = opaqueWindows ? kOpaqueWindows : KindOf(partType).defaultMaterial;
    LogInfo("resourceName:{}", MaterialPath(word));
    return CopyOfMaterial(word);
}

// `LoadFromStore` gives up when this returns no colour, which differs from a missing key: that
// yields the fallback.
std::optional<Color> Paint::LoadColor(std::string_view suffix, const Color& fallback) const {
    const std::string text = PlainStore().GetString(prefix + std::string(suffix), kKeepColor);
    return text == kKeepColor ? fallback : U5::HexToColor(text);
}

// Changes only what this object holds: `PaintMesh` puts the style on the mesh and `Save` stores
// it. The type is set before the cubemap, which is chosen by it.
bool Paint::LoadFromExample(std::string_view materialName) {
    Asset<Material> style = CopyOfMaterial(materialName);
    if (!style) return false;
    material = std::move(style);
    material->name = materialName;
    SetTypeFromMaterial();
    UpdateCubemap();
    SetTextureFromMesh(*material);
    return true;
}

// Loads first if needed, because the prefix of the keys is built in `Load`. A net shadow is not
// written, so another player's look stays out of this player's store.
void Paint::Save() {
    if (!loaded) Load(false);
    if (!material || netshadow || partType == PartType::None) return;

    Store& store = PlainStore();
    store.SetString(prefix + "_type", TypeToString());
    // A shader labelled "Car/Candy" is stored as "Candy", the word that `LoadFromStore` looks up
    // under "Materials/Body/".
    store.SetString(prefix + "_material", ReplaceAll(material->GetShader()->name, "Car/", ""));
    for (const std::string_view property : kPaintColors) {
        store.SetString(prefix + std::string(property), U5::ColorToHex(ToColor32(MaterialGetColor(property))));
    }
}

// May load, and in a room `Load` calls back here to publish; `material` is set by then, so the
// inner call does not load again. Without a material the name stays empty and the colours are
// black.
PaintSetup Paint::ToSetup() {
    if (!material) Load(false);
    PaintSetup setup;
    setup.partType = static_cast<int>(partType);
    setup.paintType = TypeToString();
    if (material) setup.material_name = material->name;
    for (std::size_t i = 0; i < kPaintColors.size(); ++i) {
        setup.ColorAt(i) = U5::ColorToInt(MaterialGetColor(kPaintColors[i]));
    }
    return setup;
}

// The shader keeps its label here: a peer's look must not change what this player's next save stores.
void Paint::FromSetup(const PaintSetup& setup) {
    Asset<Material> received = CopyOfMaterial(setup.material_name);
    if (!received) received = LoadDefaultMaterial();
    if (!received) return;
    material = std::move(received);
    // Comes before the colours, since `MaterialSetColor` ignores those that the current type
    // lacks.
    paintType = TypeFromString(setup.paintType);
    for (std::size_t i = 0; i < kPaintColors.size(); ++i) {
        MaterialSetColor(kPaintColors[i], U5::IntToColor(setup.ColorAt(i)));
    }
    SetTextureFromMesh(*material);
    // Keeps a later `Load` from replacing the received look with a stored one.
    loaded = true;
    PaintMesh();
}

// True says that the text was read, even if `FromSetup` then found no material to use.
bool Paint::FromSetupJson(std::string_view json) {
    const std::optional<PaintSetup> setup = PaintSetup::FromJson(json);
    if (setup) FromSetup(*setup);
    return setup.has_value();
}

// Without a link, `netshadow` keeps its earlier value and only `online` becomes false.
void Paint::CheckNetShadow() {
    root = CarOf(Owner());
    const Ref<LookPublisher> link = RoomLinkOf(*root);
    online = static_cast<bool>(link);
    if (link) netshadow = link->IsNetShadow();
}

// Opaque windows and parts without a setter stay local. Rims, for example, go out under
// "paint_rims_setup".
void Paint::SetToNetPlayerSyncVar() {
    const Object& car = CarOf(Owner());
    const auto link = car.Get<LookPublisher>();
    const std::string_view setter = KindOf(partType).setter;
    if (!link || setter.empty() || (partType == PartType::Windows && HasOpaqueWindows(car))) return;
    link->PublishPaint(setter, ToSetup().ToJson());
}

// The body also tints the patch under the car; the other parts leave it alone.
void Paint::PaintMesh() {
    const auto renderer = Get<MeshRenderer>();
    if (!material || !renderer || Owner().Tag() == kCarbonTag) return;
    renderer->SetSharedMaterial(material, material_number);
    UpdateCubemap();
    if (partType == PartType::Body) UpdateAO();
}

void Paint::UpdateCubemap() {
    if (!material) return;
    const PaintFinish& finish = FinishOf(paintType);
    material->SetFloat("_Dull", finish.dull);
    material->SetFloat("_Duo", finish.cube == PaintFinish::Cube::Duo);
    // Glass, neon and racer finishes keep the cubemap that their material came with, though
    // `_Dull` and `_Duo` are still set above.
    if (finish.cube == PaintFinish::Cube::Unchanged) return;
    material->SetTexture("_Cube", TryLoad<Cubemap>("Cubemaps/" + CubemapName(finish.cube)));
}

// The patch takes a fifth of the body colour: a red of 1 becomes 0.2. Colour-shift types lack
// `_Color`, so their patch turns black.
void Paint::UpdateAO() const {
    const Ref<Object> patch = CarOf(Owner()).FindChild("car_ao");
    const auto renderer = patch ? patch->Get<MeshRenderer>() : nullptr;
    const Asset<Material> shade = renderer ? renderer->OwnMaterial() : nullptr;
    if (shade) shade->SetMainColor(MaterialGetColor("_Color").WithAlpha(1) * kAoShare);
}

void Paint::SetTextureFromMesh(Material& target) const {
    const Asset<Material> shown = MeshMaterial();
    if (shown && MaterialHasProperty("_Decal")) target.SetTexture("_Decal", shown->GetTexture("_Decal"));
}

Asset<Material> Paint::MeshMaterial() const {
    const auto renderer = Get<MeshRenderer>();
    return renderer ? renderer->SharedMaterial(material_number) : nullptr;
}

// Goes by the table of finishes, not by the shader, and is false while there is no material.
bool Paint::MaterialHasProperty(std::string_view property) const {
    return material && FinishOf(paintType).Has(property);
}

Color Paint::MaterialGetColor(std::string_view property) const {
    return MaterialHasProperty(property) ? material->GetColor(property) : kBlack;
}

void Paint::MaterialSetColor(std::string_view property, const Color& color) {
    if (MaterialHasProperty(property)) material->SetColor(property, color);
}

// Borrows the mesh's material when none is held, but leaves `loaded` false, so a later `Load`
// still takes the stored look. Which colour counts depends on the type: for candy it is
// `_SpecColor`.
Color Paint::GetActiveColor() {
    if (!material) LoadFromMesh();
    return MaterialGetColor(FinishOf(paintType).activeColor);
}

std::string_view Paint::PartTypeToString(PartType part) {
    return KindOf(part).word;
}

// "body" stands in the table twice, and the search stops at the first, so the result is `Body` and
// never `None`. An unknown word gives `Body` too.
Paint::PartType Paint::StringToPartType(std::string_view word) {
    const PartKind* kind = std::ranges::find(kPartKinds, word, &PartKind::word);
    return kind == std::end(kPartKinds) ? PartType::Body : static_cast<PartType>(kind - kPartKinds);
}

std::vector<Ref<Paint>> PaintsOf(const Object& object, Paint::PartType part, Search search) {
    std::vector<Ref<Paint>> paints = object.GetAllInChildren<Paint>(search);
    // Erasing keeps the order of the rest, so parents still come first.
    std::erase_if(paints, [part](const Ref<Paint>& paint) { return paint->partType != part; });
    return paints;
}

COMPONENT(Paint) {
    FIELDS(material_number, partType);
    METHODS(Load, Save, LoadFromExample, PaintMesh, UpdateCubemap, FromSetupJson, MaterialSetColor);

    // Only to be read, so that a copy of a car loads a look of its own.
    type.Property("material", [](const Paint& paint) { return paint.material; });
    type.Property("paintType", [](const Paint& paint) { return paint.paintType; });
    type.Property("prefix", [](const Paint& paint) { return paint.prefix; });
    type.Property("loaded", [](const Paint& paint) { return paint.loaded; });
    // Black for a type without `_Color`, such as colour shift.
    type.Property("color", [](const Paint& paint) { return paint.MaterialGetColor("_Color"); });
}

}  // namespace marvek
