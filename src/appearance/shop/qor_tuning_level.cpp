/*
 * Shows how far the car on show is tuned, opens and closes the need-more window, and grants a new
 * account its first respect. For the grant, PCUserAdded takes over the fresh login and sends the
 * request, PCValToNUAdded checks the answer, and FinishRespectGrant refreshes the rating and
 * closes the window. The window's methods also hide and restore what lies around it on the tuning
 * page.
 */
#include "appearance/shop/qor_tuning.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/fitters.h"
#include "engine/ui/ui.h"
#include "shell/themes/ui_theme_manager.h"
#include "shell/utilities/u5.h"
#include "webservice/service_settings.h"

namespace marvek {
namespace {

constexpr int kRatings = 10;

Ref<TuningHotspots> Hotspots() {
    return FindRole<TuningHotspots>("garageUpgrades");
}

void ShowIfPresent(Ref<Object> object, bool show) {
    if (object) object->SetActive(show);
}

}  // namespace

void QorTuning::ShowTuningLevel() {
    // By way of the car, since the one that it replaced may be there until the frame ends.
    const Ref<Object> parts = Car() ? Car()->FindChild("Upgradable") : nullptr;
    const auto progress = parts ? parts->Get<TuningProgress>() : nullptr;
    if (!progress || !lbInstalled) return;
    // The children of "Upgradable" are the total, so 3 installed parts among 12 children read
    // "INSTALLED PARTS:3/12".
    lbInstalled->SetText(fmt::format("{}{}/{}", U5::LangStr("INSTALLED PARTS:", "УСТАНОВЛЕНО ЗАПЧАСТЕЙ:"),
                                     progress->InstalledCount(), parts->ChildCount()));

    int level = std::clamp(progress->Getlevel(), 0, Count(level_corner));
    if (level >= kRatings) level = 0;
    for (int i = 0; i < Count(imRates); ++i) {
        // Marks count from 0, so level 3 lights the first four. The lit colour comes from the copy
        // made in OnCreate, because this line overwrites the image's own.
        imRates[i]->color = i <= level ? imRatesColors[i] : themeManager->GetColor(UIColorElement::uiType::uitPanel);
    }
}

void QorTuning::ShowNeedMore(const PricedPart& upgrade, std::string text, Asset<Texture> image, float aspect) {
    // Closes the hotspots' panels as well, which the overload with a bare price leaves as they
    // are.
    if (const auto hotspots = Hotspots()) hotspots->HideEtShPanels();
    ShowNeedMore(upgrade.PriceInStars(), std::move(text), std::move(image), aspect);
}

void QorTuning::ShowNeedMore(int price, std::string text, Asset<Texture> image, float aspect) {
    more = true;
    needMorePrice = price;
    if (const auto hotspots = Hotspots()) hotspots->HideUpgradePoints();
    needMoreTxt->SetText(std::move(text));
    needMoreImage->Get<AspectFitter>()->SetRatio(aspect);
    needMoreImage->texture = std::move(image);
    ShowIfPresent(upgradesList, false);
    ShowIfPresent(panelCarbon, false);
    wndNeedMore->SetActive(true);
    // Comes last, so that the layout is worked out with the new text, picture ratio and visible
    // panels.
    Ui::UpdateLayouts();
}

void QorTuning::HideNeedMore() {
    more = false;
    if (const auto hotspots = Hotspots()) hotspots->RestoreUpgradePoints();
    ShowIfPresent(upgradesList, true);
    ShowIfPresent(panelCarbon, true);
    wndNeedMore->SetActive(false);
    Ui::UpdateLayouts();
}

void QorTuning::PCUserAdded() {
    const auto account = g->Get<RespectAccount>();
    const auto login = account ? account->JustRegistered() : std::nullopt;
    // An account that the service did not make has no id, and nothing may be granted to it.
    if (!login || login->id <= 0) return;
    // The login is put to use and stored before the respect is requested, so the account is kept
    // even if the grant fails.
    account->UseLogin(*login);
    ProtectedStore().SetString("username", login->username);
    ProtectedStore().SetString("password", login->password);
    account->SetRespect(*login, pval, Completion([this] { PCValToNUAdded(); }));
}

void QorTuning::PCValToNUAdded() const {
    const auto receipt = FindRole<RespectReceipt>("WebService");
    // Only a value of exactly 1 counts as taken. A receipt that is absent or says otherwise leaves
    // a log line and the rating untouched.
    if (!receipt || receipt->respect_updated != 1) return LogInfo("PCValToNUAdded: the respect was not taken");
    FinishRespectGrant("PCValToNUAdded");
}

void QorTuning::FinishRespectGrant(std::string_view logLine) const {
    LogInfo("{}", logLine);
    if (const auto account = g->Get<RespectAccount>()) account->ShowMyRating();
    wndNeedMore->SetActive(false);
}

}  // namespace marvek
