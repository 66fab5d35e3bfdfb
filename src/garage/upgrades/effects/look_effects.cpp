/*
 * Changes how a car looks when a part goes on, and puts the old look back when it comes off. The
 * `PartEffects` installers find the effect component on the part and hand it the `setup` flag,
 * while the components that touch the car itself reach it through `CarOfPart`. Where the old look
 * comes from differs: carbon keeps a list of what it covered, part materials and part colour hold
 * the old material in a field, and xenon relies on the stock light values having been taken before
 * any part went on.
 */
#include "garage/upgrades/effects/look_effects.h"

#include "appearance/neon/led_controller.h"
#include "engine/render/light.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "garage/upgrades/part_effects.h"
#include "garage/upgrades/upgrade.h"
#include "vehicle/controller/axis_car_controller.h"
#include "vehicle/lights/lights_controller.h"

namespace marvek {
namespace {

/// Such a lamp is switched by the driver, and not by the part that it comes with.
bool IsSignalLamp(const Object& car, const Ref<Object>& object) {
    // The two counts are added, so one hit in either list is enough. A car without a
    // `LightsController` has no signal lamps by this test.
    const Ref<LightsController> lights = car.Get<LightsController>();
    return lights && std::ranges::count(lights->brake_lights, object) + std::ranges::count(lights->side_lights, object);
}

void SetBeam(Ref<Object> lamp, const Color& color, float intensity) {
    // An empty lamp is passed over, but a lamp that exists must carry a `Light`, which is
    // dereferenced unchecked.
    if (!lamp) return;
    Light& light = *lamp->Get<Light>();
    light.color = color;
    light.intensity = intensity;
}

}  // namespace

bool UpgradeVisibleParts::IsInstalled() const {
    return Get<Upgrade>()->installed;
}

// The two lists work in opposition: with `show` false the visible parts vanish and the hidden
// ones, such as a stock mesh that the part replaces, come back. Empty entries are skipped in both,
// but signal lamps are left alone in the first list only.
void UpgradeVisibleParts::InstallVisibleParts(bool show) {
    for (const Ref<Object>& object : visibleParts) {
        if (!object || IsSignalLamp(CarOfPart(Owner()), object)) continue;
        object->SetActive(show);
        for (const Ref<Paint>& paint : object->GetAllInChildren<Paint>()) paint->Load(false);
    }
    for (const Ref<Object>& object : hiddenParts) {
        if (object) object->SetActive(!show);
    }
}

// Material and tag are recorded before they are overwritten. A second call without `Uninstall`
// between would record the carbon itself and later restore it; the `installed` flag in
// `Upgradable` keeps a part from being installed twice.
void UpgradeCarbon::Install() {
    for (const Ref<Renderer>& renderer : parts) {
        covered_.push_back({renderer, renderer->SharedMaterial(), renderer->Owner().Tag()});
        renderer->SetSharedMaterial(myCarbon);
        renderer->Owner().SetTag(std::string(kCarbonTag));
    }
}

void UpgradeCarbon::Uninstall() {
    // The exchange empties `covered_`, so a repeated call does nothing and the next `Install`
    // starts a new list.
    for (const Covered& covered : std::exchange(covered_, {})) {
        // Material and tag are both back before the paint runs, so that it works on the part's own
        // material and not on the carbon.
        covered.renderer->SetSharedMaterial(covered.material);
        covered.renderer->Owner().SetTag(covered.tag);
        if (const auto paint = covered.renderer->Get<Paint>()) {
            paint->Load(false);
            paint->PaintMesh();  // the car may have been resprayed meanwhile
        }
    }
}

void UpgradePartColor::Install() {
    // The meshes take the body's stored look, which a car in its factory colour has yet to store.
    const std::vector<Ref<Paint>> body = PaintsOf(CarOfPart(Owner()), Paint::PartType::Body);
    if (!body.empty()) body.front()->Save();
    for (const auto& paint : {partPaint, partPaint2}) {
        if (!paint) continue;
        // The type is changed first, so that `Load` already treats the mesh as part of the body.
        paint->partType = Paint::PartType::Body;
        paint->Load(true);
    }
}

// Undoes `Install` by taking the mesh out of the body and marking its paint as not loaded. Both
// meshes get the same `old_mat`, so they must have shared one material to begin with.
void UpgradePartColor::Uninstall() {
    for (const auto& paint : {partPaint, partPaint2}) {
        if (!paint) continue;
        paint->partType = Paint::PartType::None;
        paint->loaded = false;
        paint->Get<Renderer>()->SetSharedMaterial(old_mat);
    }
}

void UpgradeDecal::Install(bool setup) {
    // Removal is a change of texture too, into the same slot. With `TextureName` "flames",
    // installing asks for "Textures/Decals/flames".
    SetTextureToBody(setup ? "Textures/Decals/" + TextureName : "Textures/empty4x4");
}

// The texture is fetched once and set on each body paint. The paint is loaded before its material
// is touched, and one that still has no material is skipped.
void UpgradeDecal::SetTextureToBody(std::string_view path) {
    const Asset<Texture> texture = TryLoad<Texture>(path);
    for (const Ref<Paint>& paint : PaintsOf(CarOfPart(Owner()), Paint::PartType::Body)) {
        paint->Load(false);
        if (paint->material) paint->material->SetTexture("_Decal", texture);
    }
}

// clang-format off
bool PartEffects::HasVisibleParts(const Object& part) { return bool(part.Get<UpgradeVisibleParts>()); }
bool PartEffects::HasUpgradeMaterials(const Object& part) { return bool(part.Get<UpgradeMaterial>()); }
bool PartEffects::HasCarbon(const Object& part) { return bool(part.Get<UpgradeCarbon>()); }
bool PartEffects::HasAntiChrome(const Object& part) { return bool(part.Get<UpgradeAntichrome>()); }
bool PartEffects::HasUpgradePartColor(const Object& part) { return bool(part.Get<UpgradePartColor>()); }
bool PartEffects::HasUpgradeDecal(const Object& part) { return bool(part.Get<UpgradeDecal>()); }
bool PartEffects::HasLEDController(const Object& part) { return bool(part.Get<LEDController>()); }
// clang-format on

void PartEffects::InstallVisibleParts(Object& part, bool setup) {
    part.Get<UpgradeVisibleParts>()->InstallVisibleParts(setup);
}

// Both looks are fields of the component, so unlike carbon this remembers nothing and may be
// repeated in either direction.
void PartEffects::InstallUpgradeMaterials(Object& part, bool setup) {
    const Ref<UpgradeMaterial> effect = part.Get<UpgradeMaterial>();
    if (!effect) return;
    for (const Ref<Renderer>& renderer : effect->parts) {
        renderer->SetSharedMaterial(setup ? effect->mtlInstalled : effect->mtlDefault);
    }
}

void PartEffects::InstallCarbon(Object& part, bool setup) {
    if (const Ref<UpgradeCarbon> effect = part.Get<UpgradeCarbon>()) setup ? effect->Install() : effect->Uninstall();
}

void PartEffects::InstallUpgradePartColor(Object& part, bool setup) {
    // The component is dereferenced unchecked, so a caller must first have asked
    // `HasUpgradePartColor`, as the effect tables do.
    UpgradePartColor& effect = *part.Get<UpgradePartColor>();
    setup ? effect.Install() : effect.Uninstall();
}

void PartEffects::InstallUpgradeDecal(Object& part, bool setup) {
    part.Get<UpgradeDecal>()->Install(setup);
}

void PartEffects::InstallLEDConroller(Object& part, bool setup) {
    const auto controller = part.Get<LEDController>();
    if (!controller) return;
    // The flag and the mode are both up to date before the garage is told, so that it cannot pick
    // up old values from them.
    installed_led_controller = setup;
    setup ? controller->Activate() : controller->Deactivate();
    led_controller_mode = controller->mode;
    UpdateGarageCarInfo();
}

// Both beams get the same xenon colour and brightness, but each goes back to its own stock values.
// `RememberLightParameters` has to take those before the first xenon is fitted, which is why
// `Upgradable::OnStart` calls it ahead of `LoadUpgrades`.
void PartEffects::InstallXenon(Object& part, bool setup) {
    const Ref<AxisCarController> controller = Car().Get<AxisCarController>();
    if (!controller) return;
    const UpgradeXenon& xenon = *part.Get<UpgradeXenon>();
    if (setup) {
        SetBeam(controller->Spotlight, xenon.XenonColor, xenon.XenonBrightness);
        SetBeam(controller->SpotlightFar, xenon.XenonColor, xenon.XenonBrightness);
    } else {
        SetBeam(controller->Spotlight, light_near_color, light_near_intensity);
        SetBeam(controller->SpotlightFar, light_far_color, light_far_intensity);
    }
}

COMPONENT(UpgradeVisibleParts) {
    FIELDS(visibleParts, hiddenParts);
}

COMPONENT(UpgradeMaterial) {
    FIELDS(parts, mtlInstalled, mtlDefault);
}

// `covered_` is not listed, because `Install` fills it at run time.
COMPONENT(UpgradeCarbon) {
    FIELDS(parts, myCarbon);
}

COMPONENT(UpgradeAntichrome) {
    FIELDS(parts, myChrome);
}

COMPONENT(UpgradePartColor) {
    FIELDS(partPaint, partPaint2, old_mat);
}

COMPONENT(UpgradeDecal) {
    FIELDS(TextureName);
}

COMPONENT(UpgradeXenon) {
    FIELDS(XenonColor, XenonBrightness);
}

}  // namespace marvek
