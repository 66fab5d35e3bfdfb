/*
 * Decides whether the chosen car may be driven or bought, and carries out the purchase. Ownership
 * is a flag in the protected store under OwnershipKey, and the price is paid from the balance in
 * LocalUserR. BuyCar changes both, after which the labels and the offer have to be refreshed to
 * match.
 */
#include "engine/assets/template.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/ui.h"
#include "garage/catalogue/cars.h"
#include "garage/hub/garage.h"
#include "webservice/local_user_r.h"

namespace marvek {
namespace {

/// The reward of the factory's missions.
constexpr std::string_view kLockedCar = "ZurirIrir";

void RingTill() {
    Instantiate("Garage/TillSound", FindWithTag("MainCamera"))->Get<AudioSource>()->Play();
}

}  // namespace

bool garage::PlayerOwnCar() const {
    return ProtectedStore().GetBool(OwnershipKey());
}

bool garage::CanBuyCar() const {
    return U5::IsCarSellable(CarName) && !PlayerOwnCar();
}

std::optional<GarageMode> garage::DriveRefusal() const {
    // Tested before ownership, so the locked car gives its own reason and not the purchase page.
    if (CarName == kLockedCar && !WtccOpened) return GarageMode::SelectOtherCarWTCC;
    if (U5::CarIsBuyable(CarName) && !PlayerOwnCar()) return GarageMode::SelectOtherCarBuy;
    return {};
}

void garage::CheckCarOffer() {
    CarPrice->SetActive(CanBuyCar());
    // With the whole offer hidden, its parts need no update.
    if (!CanBuyCar()) return;
    const bool affordable = U5::EnoughMoneyToBuy(LocalUserR::GetR(), CarName);
    // Exactly one of the two shows: the button or the notice that the money is short.
    btnBuyCar->SetActive(affordable);
    NotEnoughMoney->SetActive(!affordable);
    CarPriceText->SetText(std::to_string(U5::CarPrice(CarName)));
}

void garage::BuyCar() {
    // The price is added as a negative amount. Ownership is not tested here, so callers ask
    // CanBuyCar first.
    LocalUserR::UpdateR(-U5::CarPrice(CarName));
    ProtectedStore().SetBool(OwnershipKey(), true);
    LogInfo("{} is buy car record", OwnershipKey());
    RingTill();
    UpdateRespectLabels();
}

void garage::ShowRespectAtGarage() {
    UpdateRespectLabels();
    CheckCarOffer();
}

void garage::UpdateRespectLabels() {
    for (const Ref<Label>& label : ratings) label->SetText(std::to_string(LocalUserR::GetR()));
    // New numbers can change the width of the labels, so the panel around them is laid out again.
    if (userPanel) Ui::RebuildLayout(*userPanel);
}

}  // namespace marvek
