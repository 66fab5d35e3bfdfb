#pragma once

#include "appearance/paint/paint.h"
#include "appearance/roles.h"
#include "appearance/shop/hsb_color.h"

namespace marvek {

enum class GarageCameraMode;
class AlphaColorSlider;
class Label;
class MeshRenderer;
class ParticleEmitter;
class TransparencySlider;
class UiImage;
class UiPicture;
class UIThemeManager;

/// What the paint shop shows and hides on its page.
struct PaintPageWidgets {
    Ref<Object> color_panel;
    Asset<Material> backgroundMaterial;  ///< of the square; its "_Color" is the pure hue
    Ref<UiImage> HSBImage, ColorSquare;  ///< the square of saturation and brightness, and its marker
    Ref<UiImage> HueImage, HueSquare;    ///< the strip of hues, and its marker
    Ref<TransparencySlider> tr_slider, tr_slider2;
    Ref<AlphaColorSlider> tr_sliderSpecular, tr_sliderReflection;
    Ref<UiImage> imgMainColor, imgReflectionColor, imgSpecColor, imgShift1, imgShift2, imgShift3;

    Ref<Object> btnBody, btnRims, btnWindows, btnShade, btnShade2, btnChrome, btnNeon, btnRacer;
    Ref<Object> stylesBody, stylesGlass, stylesWindows, stylesRims, stylesChrome, stylesCarColor;
    Ref<Object> neonNote;

    Ref<Object> stylesManColor, stylesManGarments2, manPlusButton, manMinusButton, noGarmentLabel;
    Ref<Object> hairGarment, topGarment, bottomGarment, shoesGarment, sunglassesGarment, glovesGarment, beardsGarment;
};

/// What it shows and hides on the tuning page.
struct TuningPageWidgets {
    std::vector<Ref<UiImage>> imRates;  ///< ten, each in the colour that it has when lit
    std::vector<float> level_corner;    ///< its length caps the level that is shown
    Ref<UIThemeManager> themeManager;
    Ref<Label> lbInstalled;

    Ref<Object> wndNeedMore, upgradesList, panelCarbon;
    Ref<Label> needMoreTxt;
    Ref<UiPicture> needMoreImage;
};

/// The paint shop, on the garage's object "Tuning". Every change goes to all meshes of the chosen part and is saved at
/// once. The smoke, the driver's tab and its share of the tuning page have source files of their own.
class QorTuning : public Component, public PaintPageWidgets, public TuningPageWidgets {
public:
    Ref<Object> g;  ///< the garage controller's object
    std::vector<Ref<ParticleEmitter>> paint_smokes;
    int pval = 0;  ///< the respect that a new account gets

    HSBColor color;  ///< the working colour, of which a picker changes only its own share
    Paint::PartType part = Paint::PartType::Body;
    std::string ShaderParameter = "_Color";
    std::string manSetupField;
    bool Color_panel_opened = true;
    bool more = false;  ///< the need-more window shows
    int needMorePrice = 0;
    std::vector<Color> imRatesColors;

    void OnCreate() override;

    // For the garage

    /// Ignores the commands that are not its own.
    void ExecuteGarageCommand(std::string_view command);
    static bool IsGarageCommand(std::string_view command);
    void ShowSelPartStyles();
    void ShowCarColorToHSBSquare();

    /// Fits the smoke to the chosen part of the car on show.
    void UpdatePlayerCar();
    void ShowTuningLevel();
    void ShowNeedMore(const PricedPart& upgrade, std::string text, Asset<Texture> image, float aspect);
    void ShowNeedMore(int price, std::string text, Asset<Texture> image, float aspect);
    void HideNeedMore();

    // For the pickers

    void SetAndSaveCarColor();
    void SetHue(float h);
    HSBColor GetActivePartColor() const;
    void SetActivePartColor(const Color& newColor);
    void SetTransparency(float t);
    void SetTransparency2(float t);
    void SetAlpha1(float t);
    void SetAlpha2(float t);

    /// Whether the chosen part's paint, as it was last shown, lets this colour be seen.
    bool PartHas(std::string_view property) const;
    static void UpdateBtnColor(Ref<Object> button, bool bright);

    // For buttons

    void SwitchMan(int step);
    void SwitchGarmentUp(int index) { SwitchGarment(index, 1); }
    void SwitchGarmentDown(int index) { SwitchGarment(index, -1); }
    void SetManSetupFieldName(std::string_view fieldName);
    void LEDControllerClick();
    void PCUserAdded();
    void PCValToOldAdded() { FinishRespectGrant("PCValToOldAdded"); }

private:
    Ref<Object> Car() const;
    Ref<Object> Figure() const;
    Ref<Object> StylesOf(Paint::PartType kind) const;

    /// The paints of a part on the car on show, hidden ones too, each with its look loaded.
    std::vector<Ref<Paint>> CarPaints(Paint::PartType kind) const;

    void ChoosePart(std::string_view label);
    void ApplyStyle(std::string_view materialName);
    bool SetPaintStyleToPart(std::string_view materialName, Paint::PartType kind);
    void SetAndSaveColorsForAllpaintsInObject(const Object& target);
    void SetAlphaOf(Paint::PartType kind, std::string_view property, float alpha) const;

    void ShowHue(float h) const;
    void ShowMarkers(const HSBColor& shown) const;
    void ShowAlphas(const Paint& paint) const;
    void ShowPartsOwnWidgets() const;
    void ShowTransparency(float t) const;
    void ShowTransparency2(float t) const;
    void ShowColorsToImages();

    void SetSmokeRenderer(int index, MeshRenderer& renderer) const;
    void SetBurstsFromRenderers() const;

    void ShowDriver();
    void ShowFigure(bool show) const;
    static void LookAt(GarageCameraMode view);
    static void PlaySource(std::string_view object);
    void SwitchGarment(int index, int step) const;
    void CheckGarmentsAvailability() const;

    /// The window stays while the service has not taken the respect.
    void PCValToNUAdded() const;
    void FinishRespectGrant(std::string_view logLine) const;

    PaintType shownType_ = PaintType::Metallic;
};

}  // namespace marvek
