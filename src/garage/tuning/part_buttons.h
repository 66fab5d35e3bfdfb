#pragma once

#include "garage/tuning/shop_card.h"

namespace marvek {

class QorCarDescription;
class Upgradable;
class Upgrade;
struct WheelDescription;

/// Offers a part, or takes it off.
class GarageUpgradeBtn : public ShopCard {
public:
    Ref<Upgrade> upgrade_o;

    void LoadButtonForUpgrade(Upgrade& part);
    void OnClick() override;

    static int GetUpgradePriceStage(const Upgrade& part);
    static int GetUpgradePriceStars(const Upgrade& part);

    /// Of the line that says that `part` needs `code`.
    static std::string_view UpgradeColor(const Upgrade& part, std::string_view code);
    static std::string GetTexName(const Upgrade& part);

private:
    void Install() override;
};

/// Offers a wheel set.
class GarageUpgradeWheelBtn : public ShopCard {
public:
    std::string wheelName;

    void LoadButtonForWHeelUpgrade(const WheelDescription& set, std::string_view text, const Object& car,
                                   const Upgradable& u);
    void OnClick() override;

    /// A line of rich text that says how the set fits the car.
    static std::string CheckRadiusResult(const WheelDescription& set, const QorCarDescription& car);

private:
    void Install() override;
};

}  // namespace marvek
