/*
 * Runs the paying side of a tuning card, while a derived class supplies `Install` and the reaction
 * to a click. A card is first dressed with a status or an offer, which also sets `action` and, for
 * an unowned part, the two prices. `Buy` later reads those prices, charges one currency and goes
 * on to `Deliver`, which installs the part and has the page refresh its buttons. A purchase
 * confirmed by the web service enters through `UpdateRespectResult` and ends in the same
 * `Deliver`.
 */
#include "garage/tuning/shop_card.h"

#include "engine/audio/audio_source.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "engine/ui/layout/fitters.h"
#include "garage/hub/garage.h"
#include "garage/tuning/garage_upgrades.h"
#include "garage/upgrades/qor_exp.h"
#include "shell/utilities/u5.h"
#include "webservice/local_user_r.h"
#include "webservice/service_settings.h"

namespace marvek {

garage& ShopCard::Hub() {
    return *Find<garage>("garage");
}

void ShopCard::RefreshList() {
    Find<GarageUpgrades>("garageUpgrades")->RefreshUpgradeBtns();
}

void ShopCard::ShowPrices(bool show) {
    objStage->SetActive(show);
    objStars->SetActive(show);
    partStatus->Owner().SetActive(!show);
}

void ShopCard::ShowStatus(std::string_view newAction, std::string_view english, std::string_view russian) {
    action = newAction;
    partStatus->SetText(U5::LangStr(english, russian));
    ShowPrices(false);
}

// An owned part keeps the action "set" but leaves both prices untouched, which is harmless because
// `Buy` returns before it reads them.
void ShopCard::ShowOffer(int stage, int stars) {
    if (has_it) return ShowStatus("set", "Install free", "Установить бесплатно");
    action = "set";
    stagePrice = stage;
    starsPrice = stars;
    lbStagePrice->SetText(std::to_string(stage));
    lbStarsPrice->SetText(std::to_string(stars));
    ShowPrices(true);
}

void ShopCard::ShowPicture(std::string_view path) {
    partImage->texture = tex = TryLoad<Texture>(path);
    partImage->SetEnabled(tex != nullptr);
    if (!tex) return;
    // Width over height, divided as floats: 300 by 200 gives 1.5. The return above keeps a failed
    // load from reaching this line, and `ar` then keeps its former value.
    ar = static_cast<float>(tex->Width()) / static_cast<float>(tex->Height());
    partImage->Get<AspectFitter>()->SetRatio(ar);
}

// `stageNeeded` is the threshold and `stagePrice` the charge, and the two may differ: with 600
// points, 500 needed and a price of 200, the player pays 200.
void ShopCard::Buy(int stageNeeded) {
    if (has_it) return Deliver();

    QorExp& stage = *Find<QorExp>("QorExp");
    if (stage.GetExp() >= stageNeeded) {
        stage.UpdateStage(-stagePrice);
        Deliver();
        Hub().UpdExp();
    } else if (LocalUserR::GetR() >= starsPrice) {
        LocalUserR::UpdateR(-starsPrice);
        Deliver();
        Hub().UpdateRespectLabels();
    } else {
        Hub().ButonClick("gotostars");
    }
}

void ShopCard::Deliver() {
    Install();
    action = "none";  // this card is gone with the frame, and a second finger must not pay again
    Find<AudioSource>("click_tuning")->Play();
    RefreshList();
}

void ShopCard::UpdateRespectResult() {
    LogInfo("UpdateRespectResult");
    const auto service = FindRole<RespectReceipt>("WebService");
    if (!service || service->respect_updated != 1) {
        // The Russian text comes first here, the reverse of `ShowStatus`.
        return Hub().ShowMessageModal("Возникла ошибка сети", "There is network error");
    }
    Deliver();
    Hub().ShowMyRating();
}

COMPONENT(ShopCard) {
    FIELDS(partHeader, partImage, partStatus, lbStarsPrice, lbStagePrice, objStars, objStage, starsPrice, stagePrice,
           has_it, tex, ar, action);
    METHODS(OnClick, UpdateRespectResult);
}

}  // namespace marvek
