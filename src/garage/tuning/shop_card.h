#pragma once

#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace marvek {

class garage;

/// A row of the tuning page's list: what it looks like, and how what it offers is paid for.
class ShopCard : public Component {
public:
    Ref<Label> partHeader;
    Ref<UiPicture> partImage;
    Ref<Label> partStatus;  ///< shows in place of the prices
    Ref<Label> lbStarsPrice, lbStagePrice;
    Ref<Object> objStars, objStage;

    int starsPrice = 0;
    int stagePrice = 0;
    bool has_it = false;
    Asset<Texture> tex;
    float ar = 1;        ///< of the picture
    std::string action;  ///< "set", "del" or "none"

    virtual void OnClick() = 0;

    /// For a purchase that the web service has to confirm: installs, or tells of the failure.
    void UpdateRespectResult();

protected:
    static garage& Hub();
    static void RefreshList();

    void ShowStatus(std::string_view newAction, std::string_view english, std::string_view russian);

    /// Free when the player has it.
    void ShowOffer(int stage, int stars);
    void ShowPicture(std::string_view path);

    /// Pays in stage points if there are `stageNeeded`, or else in stars, and installs. Without enough of either, the
    /// player is sent to earn stars.
    void Buy(int stageNeeded);

private:
    virtual void Install() = 0;
    void Deliver();
    void ShowPrices(bool show);
};

}  // namespace marvek
