/*
 * Handles the driver's side of the paint page: it shows or hides the figure, steps through drivers
 * and garments, and turns the garage camera to what is being edited. ShowDriver runs whenever the
 * page is refreshed for a part and sets figure, widgets and camera together. The figure belongs to
 * the car's controller, so it is looked up anew each time and may be null.
 */
#include "appearance/shop/qor_tuning.h"
#include "engine/core/text.h"
#include "engine/store/store.h"
#include "shell/utilities/game_tables.h"
#include "vehicle/camera/car_camera.h"

namespace marvek {
namespace {

// Sought anywhere in the upper-case field name: "hairColor" becomes "HAIRCOLOR", contains "HAIR"
// and brings the camera to the head.
constexpr std::string_view kOnTheHead[] = {"EYE", "LASH", "HAIR", "SUNGLASS", "SKINCOLOR1", "SKINCOLOR2"};

}  // namespace

void QorTuning::ShowDriver() {
    const bool chosen = part == Paint::PartType::Racer;
    for (const Ref<Object>& widget : {stylesManColor, stylesManGarments2, manPlusButton, manMinusButton}) {
        widget->SetActive(chosen);
    }
    ShowFigure(chosen);
    if (!chosen) return LookAt(GarageCameraMode::PaintLook);
    // CheckGarmentsAvailability uses the figure without testing it, so it must not be reached when
    // there is none.
    if (!Figure()) return;
    LookAt(GarageCameraMode::ManLook);
    CheckGarmentsAvailability();
}

void QorTuning::ShowFigure(bool show) const {
    const auto controller = Car() ? Car()->Get<AxisCarController>() : nullptr;
    if (controller) controller->ShowRacer(show, g->Get<PaintShopHost>()->manIndex);
}

Ref<Object> QorTuning::Figure() const {
    const auto controller = Car() ? Car()->Get<AxisCarController>() : nullptr;
    return controller ? controller->tr_racer : nullptr;
}

void QorTuning::LookAt(GarageCameraMode view) {
    if (const auto camera = Find<CarCamera>("Cam")) camera->ChangeGCamMode(view);
}

void QorTuning::SwitchMan(int step) {
    LogInfo("SwitchMan");
    // The old figure has to go while manIndex still names it, since ShowRacer is told the driver
    // by index.
    ShowFigure(false);
    int& index = g->Get<PaintShopHost>()->manIndex;
    const int last = Count(U5C::mans) - 1;
    index += step;
    // Wraps at both ends: with four drivers the last is 3, so -1 becomes 3 and 4 becomes 0.
    index = index < 0 ? last : (index > last ? 0 : index);
    ProtectedStore().SetInt("manIndex", index);
    ShowFigure(true);
    ShowSelPartStyles();
}

void QorTuning::SwitchGarment(int index, int step) const {
    const auto outfit = Figure() ? Figure()->Get<Wardrobe>() : nullptr;
    if (!outfit) return;
    outfit->UpdateGarment(index, step);
    outfit->SaveParamsOffline();
}

void QorTuning::CheckGarmentsAvailability() const {
    const auto outfit = Figure()->Get<Wardrobe>();
    // A button's place here is the garment index passed to GarmentCount, so the order must agree
    // with the wardrobe's.
    const std::array buttons{hairGarment,       topGarment,    bottomGarment, shoesGarment,
                             sunglassesGarment, glovesGarment, beardsGarment};
    bool any = false;
    for (int garment = 0; garment < Count(buttons); ++garment) {
        const bool available = outfit && outfit->GarmentCount(garment) > 0;
        buttons[garment]->SetActive(available);
        any |= available;
    }
    noGarmentLabel->SetActive(!any);
}

void QorTuning::SetManSetupFieldName(std::string_view fieldName) {
    LogInfo("<color=blue>SetManSetupFieldName</color>");
    manSetupField = fieldName;
    const auto named = [name = ToUpper(fieldName)](std::string_view word) { return Contains(name, word); };
    LookAt(std::ranges::any_of(kOnTheHead, named) ? GarageCameraMode::ManLookHead : GarageCameraMode::ManLook);
}

}  // namespace marvek
