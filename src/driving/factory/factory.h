#pragma once

#include "common/services.h"
#include "driving/missions/factory_database.h"
#include "engine/ui/graphics/label.h"
#include "shell/scenes/page_fade.h"
#include "shell/scenes/pages.h"

namespace marvek {

/// The menu from which missions are started: three pages, and a camera that circles the yard.
class MissionMenu : public Component, public PageFade, public CommandSink, public Showroom {
public:
    enum Page { Undefined, Menu, Options, Info, Console };

    Ref<Object> trMenu, trOptionsPnl, trConsole;
    Ref<UIPageHidden> PageHidden;
    Ref<FactoryDatabase> fDb;
    Ref<Label> buttonMissionText;
    Ref<Object> btnStart;

    std::string lang;
    int mission = 0;
    int mode = Undefined;
    int newMode = Undefined;  ///< where the running fade leads

    Ref<Object> cam;
    Ref<Object> camPos;  ///< carried by `CamPivot`
    Ref<Object> CamPivot;
    Ref<Object> CarStartPos;
    float dx = 0, dy = 0;  ///< what is left of the player's push on the camera
    float y = 0;           ///< the camera's height, m

    void OnStart() override;
    void OnFrame() override;

    void ButonClick(std::string_view command) override;
    bool Knows(std::string_view command) const override;
    bool Offers(std::string_view command) const override;

    /// A second call during the fade starts it again, towards the new page.
    void FadeMode(int _newMode);
    void SwitchMode(int page);
    void SetGUIConfig(bool bMenu, bool bOptionsPnl, bool bBack, bool bConsole);
    void SetCamPos();

private:
    void ReadPush();
    void Orbit();
};

/// Of the scene "factory".
class factory : public MissionMenu {
public:
    using FactoryMode = Page;
};

/// Of the scene "drift_garage".
class Drift : public MissionMenu {
public:
    using DriftMode = Page;
};

}  // namespace marvek
