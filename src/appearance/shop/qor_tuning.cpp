/*
 * Runs the paint page: garage commands choose a part, a colour property or a ready-made style, and
 * the pickers' changes are written to the matching paints of the car on show. A change goes
 * through Repaint for each paint, and then the Show methods bring markers, sliders and swatches
 * into line. The chosen part, the chosen property and the working colour are the state that these
 * steps share, so they must be set before anything is painted or shown. ShowColorsToImages also
 * records the paint type from which PartHas answers, so it has to follow a change of part or
 * style.
 */
#include "appearance/shop/qor_tuning.h"

#include "appearance/neon/led_controller.h"
#include "appearance/shop/color_pickers.h"
#include "engine/audio/audio_source.h"
#include "engine/core/text.h"
#include "engine/render/effects/particle_emitter.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/widgets/slider.h"
#include "shell/themes/ui_theme_manager.h"
#include "vehicle/camera/car_camera.h"
#include "vehicle/car_description.h"

namespace marvek {
namespace {

using Part = Paint::PartType;

// A command that carries a value must begin with its word, because the value is found by cutting
// off the word's length: "csmRims" leaves "Rims".
constexpr std::string_view kPartCommand = "csm";
constexpr std::string_view kStyleCommand = "Shader:";
constexpr std::string_view kColourPanelCommand = "Switch color panel";

/// "ColorOption1" is the first of `kPaintColors`.
std::optional<std::size_t> ColourOption(std::string_view command) {
    for (std::size_t i = 0; i < kPaintColors.size(); ++i) {
        // Commands count from 1 and the array from 0, so "ColorOption3" returns 2. The whole text
        // has to match, so "ColorOption10" is not taken for the first option.
        if (command == fmt::format("ColorOption{}", i + 1)) return i;
    }
    return {};
}

// Ties the label in a part command to the part and its button. The button is a pointer to member,
// so the table can be constant while the widgets are known only to the page object.
struct PartTab {
    std::string_view label;
    Part part;
    Ref<Object> PaintPageWidgets::*button;
};

constexpr PartTab kTabs[] = {
    {"Body", Part::Body, &PaintPageWidgets::btnBody},          {"Rims", Part::Rims, &PaintPageWidgets::btnRims},
    {"Windows", Part::Windows, &PaintPageWidgets::btnWindows}, {"Chrome", Part::Chrome, &PaintPageWidgets::btnChrome},
    {"Shade", Part::Shade, &PaintPageWidgets::btnShade},       {"Shade2", Part::Shade2, &PaintPageWidgets::btnShade2},
    {"Neon", Part::Neon, &PaintPageWidgets::btnNeon},          {"Racer", Part::Racer, &PaintPageWidgets::btnRacer},
};

// The colour is set first, since painting and saving are given no colour and can only work from
// what the paint holds.
void Repaint(Paint& paint, std::string_view property, const Color& color) {
    paint.MaterialSetColor(property, color);
    paint.PaintMesh();
    paint.Save();
}

/// A hidden part has not started, and the load inside its first save would undo the change that is being saved.
std::vector<Ref<Paint>> LoadedPaintsOf(const Object& object, Part part) {
    const std::vector<Ref<Paint>> paints = PaintsOf(object, part);
    for (const Ref<Paint>& paint : paints) paint->Load(false);
    return paints;
}

}  // namespace

void QorTuning::OnCreate() {
    // ShowTuningLevel overwrites the images' colours, so the lit ones are copied out beforehand.
    // Both lists are read with the same index and must stay equally long.
    for (const Ref<UiImage>& image : imRates) imRatesColors.push_back(image->color);
}

void QorTuning::ExecuteGarageCommand(std::string_view command) {
    if (command == kColourPanelCommand) {
        Color_panel_opened = !Color_panel_opened;
        return color_panel->SetActive(Color_panel_opened);
    }
    if (const std::optional<std::size_t> option = ColourOption(command)) {
        ShaderParameter = kPaintColors[*option];
        return ShowCarColorToHSBSquare();
    }
    if (Contains(command, kPartCommand)) return ChoosePart(command.substr(kPartCommand.size()));
    if (Contains(command, kStyleCommand)) ApplyStyle(command.substr(kStyleCommand.size()));
}

// Has to accept the same commands that ExecuteGarageCommand acts on, so a new command needs a
// change in both.
bool QorTuning::IsGarageCommand(std::string_view command) {
    return command == kColourPanelCommand || ColourOption(command) || Contains(command, kPartCommand) ||
           Contains(command, kStyleCommand);
}

void QorTuning::ChoosePart(std::string_view label) {
    const PartTab* tab = std::ranges::find(kTabs, label, &PartTab::label);
    // An unknown label falls back to the body, so the page never stays without a valid part. The
    // part is set before the two Show calls because both read it.
    part = tab == std::end(kTabs) ? Part::Body : tab->part;
    ShowSelPartStyles();
    ShowCarColorToHSBSquare();
}

void QorTuning::ApplyStyle(std::string_view materialName) {
    // A style that does not load ends here, without sound or smoke.
    if (!SetPaintStyleToPart(materialName, part)) return;
    PlaySource(fmt::format("spray{}", Random::Shared().Int(1, 3)));
    UpdatePlayerCar();
    // UpdatePlayerCar has just switched every emitter off and woken those that got a mesh, so
    // playing has to come after it. It in turn follows the new style, from which it takes the
    // tint.
    for (const Ref<ParticleEmitter>& smoke : paint_smokes) smoke->Play();
    ShowColorsToImages();
}

bool QorTuning::SetPaintStyleToPart(std::string_view materialName, Part kind) {
    for (const Ref<Paint>& paint : CarPaints(kind)) {
        // The first paint that cannot load the style ends the work with false, before it is
        // painted or saved. A part without paints skips the loop and counts as done.
        if (!paint->LoadFromExample(materialName)) return false;
        paint->PaintMesh();
        paint->Save();
    }
    ShowCarColorToHSBSquare();
    return true;
}

// What the page shows

void QorTuning::ShowSelPartStyles() {
    // Null for the neon and the racer; it then equals none of the five lists, and all of them are
    // hidden.
    const Ref<Object> shown = StylesOf(part);
    for (const Ref<Object>& list : {stylesBody, stylesGlass, stylesWindows, stylesRims, stylesChrome}) {
        // Lists are compared rather than parts because parts can share one: Shade, Shade2 and the
        // windows of some cars all use stylesGlass.
        list->SetActive(list == shown);
    }
    for (const PartTab& tab : kTabs) UpdateBtnColor(this->*tab.button, tab.part == part);
    ShowPartsOwnWidgets();
    ShowDriver();
    ShowColorsToImages();
}

Ref<Object> QorTuning::StylesOf(Part kind) const {
    const auto description = Car() ? Car()->Get<QorCarDescription>() : nullptr;
    switch (kind) {
        case Part::Body:
            return stylesBody;
        case Part::Rims:
            return stylesRims;
        case Part::Windows:
            // A car without a description gets the ordinary window styles, the same as one whose
            // windows are not transparent.
            return description && description->transparent_windows ? stylesGlass : stylesWindows;
        case Part::Chrome:
            return stylesChrome;
        case Part::Shade:
        case Part::Shade2:
            return stylesGlass;
        default:
            return {};
    }
}

void QorTuning::ShowPartsOwnWidgets() const {
    const bool lamps = part == Part::Shade || part == Part::Shade2, neon = part == Part::Neon;
    stylesCarColor->SetActive(part != Part::Racer);
    neonNote->SetActive(neon);
    tr_slider->Owner().SetActive(part == Part::Shade);
    tr_slider2->Owner().SetActive(part == Part::Shade2);
    // The lamps' own sliders show the alpha of "_ReflectionColor" too, so the general reflection
    // slider gives way to them and only one control for that value is visible.
    tr_sliderReflection->Owner().SetActive(!lamps && !neon);
    tr_sliderSpecular->Owner().SetActive(!neon);
}

bool QorTuning::PartHas(std::string_view property) const {
    // Glass and the suit store all six colours, but only a paint without a base colour shifts.
    const PaintFinish& finish = FinishOf(shownType_);
    // A finish that has both "_Color" and a "_Highlight" colour answers false for the highlight;
    // one without "_Color" answers true. The finish is the one that ShowColorsToImages last
    // recorded.
    return finish.Has(property) && !(property.starts_with("_Highlight") && finish.Has("_Color"));
}

void QorTuning::UpdateBtnColor(Ref<Object> button, bool bright) {
    const auto element = button->Get<UIColorElement>();
    // The type goes in before UpdateColor, which takes no argument and so depends on what the
    // element already holds.
    element->UIType = bright ? UIColorElement::uiType::uiBrightBackGrnd : UIColorElement::uiType::uitPanel;
    element->UpdateColor();
}

void QorTuning::ShowCarColorToHSBSquare() {
    if (Car()) {
        for (const Ref<Paint>& paint : Car()->GetAllInChildren<Paint>()) LogInfo("{}", paint->Owner().Name());
    }
    for (const Ref<Paint>& paint : CarPaints(part)) {
        ShowAlphas(*paint);
        // A pick writes the working colour together with its alpha. For the lamps that alpha is
        // taken from the paint here, so that a later pick on "_ReflectionColor" does not bring in
        // the alpha of another part.
        if (part == Part::Shade || part == Part::Shade2) color.a = paint->MaterialGetColor("_ReflectionColor").a;
    }
    // The markers stand where the paint's stored colour is, not where the working colour is.
    ShowMarkers(GetActivePartColor());
}

void QorTuning::ShowAlphas(const Paint& paint) const {
    const float reflection = paint.MaterialGetColor("_ReflectionColor").a;
    // These values come from the paint itself, so the sliders are set silently; treating them as
    // the user's input would send them back to be painted and saved again.
    tr_sliderSpecular->s->SetValueSilently(paint.MaterialGetColor("_SpecColor").a);
    tr_sliderReflection->s->SetValueSilently(reflection);
    if (part == Part::Shade) ShowTransparency(reflection);
    if (part == Part::Shade2) ShowTransparency2(reflection);
}

void QorTuning::ShowTransparency(float t) const {
    tr_slider->s->SetValueSilently(t);
}

void QorTuning::ShowTransparency2(float t) const {
    tr_slider2->s->SetValueSilently(t);
}

void QorTuning::ShowHue(float h) const {
    HSBImage->material->SetMainColor(PureHue(h));
    // The marker's offset is the hue's share of the strip: hue 0.25 on a strip 400 wide puts it at
    // 100.
    RectOf(HueSquare->Owner()).SetAnchoredPosition({h * RectOf(HueImage->Owner()).Size().x, 0});
}

void QorTuning::ShowMarkers(const HSBColor& shown) const {
    ShowHue(shown.h);
    // Height is measured down from the top edge, hence the minus 1: saturation 0.5 and brightness
    // 0.75 on a square of 200 by 200 give (100, -50).
    RectOf(ColorSquare->Owner()).SetAnchoredPosition(Vec2(shown.s, shown.b - 1) * RectOf(HSBImage->Owner()).Size());
}

void QorTuning::ShowColorsToImages() {
    // The order must be that of kPaintColors, since one index reads both: the specular swatch
    // stands before the reflection swatch.
    const std::array swatches{imgMainColor, imgSpecColor, imgReflectionColor, imgShift1, imgShift2, imgShift3};
    for (const Ref<Paint>& paint : CarPaints(part)) {
        shownType_ = paint->paintType;
        for (std::size_t i = 0; i < swatches.size(); ++i) {
            // Alpha is forced to 1 so that a transparent colour still has a visible swatch. Where
            // a part has several paints, the last one decides what is shown; with none, swatches
            // and recorded type stay as they were.
            swatches[i]->color = paint->MaterialGetColor(kPaintColors[i]).WithAlpha(1);
        }
    }
}

// Colours

HSBColor QorTuning::GetActivePartColor() const {
    const std::vector<Ref<Paint>> paints = CarPaints(part);
    // The last paint speaks for the whole part, and a part without paints reads as black.
    return HSBColor::FromColor(paints.empty() ? kBlack : paints.back()->MaterialGetColor(ShaderParameter));
}

void QorTuning::SetActivePartColor(const Color& newColor) {
    for (const Ref<Paint>& paint : CarPaints(part)) Repaint(*paint, ShaderParameter, newColor);
}

void QorTuning::SetAndSaveCarColor() {
    // The racer's colours belong to the figure rather than the car. Without a car or figure on
    // show nothing is painted or saved.
    const Ref<Object> target = part == Part::Racer ? Figure() : Car();
    if (!target) return;
    // A target with a wardrobe gets the colour in its chosen field as well as on its paints; the
    // one does not replace the other.
    if (const auto outfit = target->Get<Wardrobe>()) outfit->SetColor(manSetupField, color.ToColor());
    SetAndSaveColorsForAllpaintsInObject(*target);
}

void QorTuning::SetAndSaveColorsForAllpaintsInObject(const Object& target) {
    backgroundMaterial->SetMainColor(PureHue(color.h));
    for (const Ref<Paint>& paint : LoadedPaintsOf(target, part)) {
        Repaint(*paint, ShaderParameter, color.ToColor());
        // The working colour brings its own alpha, which the sliders stand for.
        ShowAlphas(*paint);
    }
    // The markers take the working colour instead of reading the paint back. At brightness 0 every
    // hue is the same black, so a round trip through the paint would lose hue and saturation in
    // the middle of a drag.
    ShowMarkers(color);
    ShowColorsToImages();
}

void QorTuning::SetHue(float h) {
    ShowHue(h);
    color.h = h;
    SetAndSaveCarColor();
}

void QorTuning::SetTransparency(float t) {
    // The part is fixed here and in SetTransparency2, whichever tab is chosen, whereas SetAlpha1
    // and SetAlpha2 follow the chosen part.
    SetAlphaOf(Part::Shade, "_ReflectionColor", t);
}

void QorTuning::SetTransparency2(float t) {
    SetAlphaOf(Part::Shade2, "_ReflectionColor", t);
}

void QorTuning::SetAlpha1(float t) {
    SetAlphaOf(part, "_ReflectionColor", t);
}

void QorTuning::SetAlpha2(float t) {
    SetAlphaOf(part, "_SpecColor", t);
}

void QorTuning::SetAlphaOf(Part kind, std::string_view property, float alpha) const {
    for (const Ref<Paint>& paint : CarPaints(kind)) {
        // Only the alpha is meant to change, but the trip through HSBColor also clamps the
        // channels, so a stored channel of 1.4 is saved as at most 1.
        Repaint(*paint, property, HSBColor::FromColor(paint->MaterialGetColor(property)).ToColor().WithAlpha(alpha));
    }
}

void QorTuning::LEDControllerClick() {
    // The click sounds even when the car has no strip, because the search for one comes
    // afterwards.
    PlaySource("click_audio");
    const auto strip = Car() ? Car()->GetInChildren<LEDController>() : nullptr;
    if (!strip) return;
    g->Get<PaintShopHost>()->LedControllerMode->Get<LEDControllerModeLabel>()->ShowText(strip->SetNextMode());
}

// What it works with

Ref<Object> QorTuning::Car() const {
    // The garage is asked on every call and no reference is kept, so a change of car needs no
    // notice here. The result can be null.
    return g->Get<GaragePages>()->ShownCar();
}

std::vector<Ref<Paint>> QorTuning::CarPaints(Part kind) const {
    // Without a car the list is empty, so the callers' loops do nothing and need no test of their
    // own.
    return Car() ? LoadedPaintsOf(*Car(), kind) : std::vector<Ref<Paint>>();
}

void QorTuning::PlaySource(std::string_view object) {
    // A sound object that is not found is passed over in silence.
    if (const auto source = Find<AudioSource>(object)) source->Play();
}

COMPONENT(QorTuning) {
    FIELDS(g, paint_smokes, pval, color, part, ShaderParameter, manSetupField, Color_panel_opened, more, needMorePrice);
    FIELDS(color_panel, backgroundMaterial, HSBImage, ColorSquare, HueImage, HueSquare, tr_slider, tr_slider2,
           tr_sliderSpecular, tr_sliderReflection, imgMainColor, imgReflectionColor, imgSpecColor, imgShift1, imgShift2,
           imgShift3);
    FIELDS(btnBody, btnRims, btnWindows, btnShade, btnShade2, btnChrome, btnNeon, btnRacer, stylesBody, stylesGlass,
           stylesWindows, stylesRims, stylesChrome, stylesCarColor, neonNote);
    FIELDS(stylesManColor, stylesManGarments2, manPlusButton, manMinusButton, noGarmentLabel, hairGarment, topGarment,
           bottomGarment, shoesGarment, sunglassesGarment, glovesGarment, beardsGarment);
    FIELDS(imRates, level_corner, themeManager, lbInstalled, wndNeedMore, upgradesList, panelCarbon, needMoreTxt,
           needMoreImage);
    METHODS(ExecuteGarageCommand, SetHue, SetAndSaveCarColor, SwitchMan, SwitchGarmentUp, SwitchGarmentDown,
            SetManSetupFieldName, LEDControllerClick, ShowTuningLevel, HideNeedMore, PCUserAdded, PCValToOldAdded);
}

}  // namespace marvek
