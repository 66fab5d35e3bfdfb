#pragma once

#include "engine/scene/object.h"

namespace marvek {

class InputField;
class Label;
class Toggle;

/// The panel of each page, set in the scene. A page may have none.
struct GaragePanels {
    Ref<Object> trGUIMainMenu, trGUICarSelection, trOptionsPnl, trConsole, trFirstControlSetup, trVerInfo;
    Ref<Object> trMessage, trMessageVesta, trMessageCarBeInFuture, trMessageBuy, trModalMessage;
    Ref<Object> trFactoryControlTypeAware, trCarPaint, trCarSettings, trCarPlates;
    Ref<Object> trOnline, trOnlineAccountCreate, trOnlineLogin, trOnlineAccountSettings, trLeaders;
    Ref<Object> trPersonalData, trDeleteProfile;
    Ref<Object> trServers, trCreateServer, trEnterPassword, trOnlineGame;
    Ref<Object> trAdsAward, trBonuses, trCrossPromo;
};

/// Which of the panels show.
struct GuiConfig {
    bool bMenu, bCarSpecs, bOptionsPnl, bConsole, bControlSetup, bVersionInfo;
    bool bMessageM5, bMessageWtcc, bMessageKamaz, bMessageBuy, bModalMessage;
    bool bFactroryControlAware, bCarPaint, bCarSettings, bLicPlates;
    bool bOnline, bOnlineAccountCreate, bLogin, bOnlineAccountSettings, bLeadersPanel;
    bool bPersonalData, bDeletePDataQuestion;
    bool bServers, bCreateServer, bEnterLockedRoom, bOnlineGame;
    bool bAdAwards, bBonuses, bCrossPromo;
};

/// What the garage writes to on its panels, set in the scene.
struct GarageWidgets {
    using Labels = std::vector<Ref<Label>>;

    Ref<Label> lbModalMessageText;
    Labels exps;     ///< the tuning stage
    Labels ratings;  ///< the stars
    Ref<Object> userPanel;

    Labels carTitles;
    Ref<Label> carNumber;  ///< its place among the cars
    Ref<Label> engine_caption, engine_power, engine_torque, engine_power_dyno, engine_torque_dyno;
    Ref<Label> weight_label, drive_label, specs_label;

    Ref<Object> CarPrice;  ///< the offer as a whole
    Ref<Label> CarPriceText;
    Ref<Object> btnBuyCar, NotEnoughMoney;

    // Any of these may be missing.
    Ref<Object> LedControllerBtn;
    Ref<InputField> mUsername, inputUsernameNew;
    Ref<Toggle> ProfileStore;
    Ref<Label> txtLockedRoom;
};

}  // namespace marvek
