#pragma once

#include <span>

#include "common/driving_roles.h"
#include "common/shell_roles.h"
#include "driving/scene/roles.h"
#include "vehicle/controller/axis_car_controller.h"

namespace marvek {

class AllStreetRaces;
class FactoryDatabase;
class QorRoad;
class Race;

/// Runs a driving scene: places the player's car, starts the roads or the test or the mission, and calls the tow truck.
/// On the object "GameControl". The garage holds an inactive one, for online rooms.
class GameControl : public Component, public DrivingScene, public DriveStarter, public PlayerHands {
public:
    static constexpr int kNoOpenNode = -1;
    static constexpr int kNoRoad = -10;

    std::string caption_en;  ///< these four are the navigator's
    std::string caption_ru;
    float north_angle = 0;
    bool reverse_player_arrow = false;
    std::vector<std::string> upgrades;  ///< the parts that the service bay offers
    std::vector<Ref<ProbeFollower>> PlayerProbeAnchors;

    bool online = false;
    int lang = 1;  ///< 1 English, 0 Russian
    bool FactoryMode = false;
    bool ChampMode = false;
    int factory_mission = 0;
    Ref<FactoryDatabase> fd;
    Ref<AllStreetRaces> cd;
    Ref<Object> fmis;   ///< the mission or the race
    Ref<Object> race0;  ///< an online room's race layer, "RaceFree"
    Ref<Race> race;     ///< its component

    Ref<Object> car;
    Ref<Object> PlayerTransform;  ///< the car again, but only offline
    Ref<Drivetrain> plDt;
    Ref<AxisCarController> plAx;
    bool PlayerCarIsLoaded = false;
    std::string playerPoint;  ///< the object at which the car was placed
    Vec3 CarStartedAt;
    float CarStartedAtTime = 0;
    int nav_near_start = 0;
    int nav_near_dtp = 0;  ///< the road's node at which the tow truck last set the car down

    bool engineStoppedMsg = false;
    std::function<void()> doLast;

    void OnStart() override;
    void OnFrame() override;

    void Activate() override;
    void LoadLocalPlayerCarOffline();
    static void ActivateRoads(std::span<const std::string_view> names);

    /// Makes the car in `car` ready to be driven.
    void PrepareParams();
    void LoadMirror();
    void SetReflectionProbeAnchor();

    /// When the message is closed, `action` runs and the game fades to the scene, each if there is one.
    void ShowMessage(std::string_view title, std::string_view text, bool modal, std::string_view scene = {},
                     std::function<void()> action = {});
    void HideMessage();

    /// Closing either of these leads back to the factory.
    void ShowCompleteFactoryMission();
    void ShowMissionFailed();

    /// The nearest node of "Road1" that is open and is not an end.
    static int NearestNavToPoint(const Vec3& point);

    void RestorePlayer() override;
    void RestorePlayerAction();
    void RestorePlayerOnline();
    void UpdateOnlinePlayerPosition() { RestorePlayerOnline(); }
    void SetCarOnDyno(bool onDyno);

    void GotoNextLevel();

    Ref<Object> PlayerCar() const override { return car; }
    bool InFactoryMode() const override { return FactoryMode; }
    Trip TripSoFar() const override;
    Ref<Object> HandsObject() const override { return plAx ? plAx->Hands : nullptr; }

private:
    void LoadMission();
    void LoadChampionship();
    void BeginMission();
    void ShowMissionText(std::string_view english, std::string_view russian, std::string_view scene);
    Ref<Object> ChooseStartPoint();
    void PutCarOnRoad(const QorRoad& road);
    void PutCarAt(std::string_view point);

    std::string_view InLanguage(std::string_view english, std::string_view russian) const {
        return lang == 1 ? english : russian;
    }
};

}  // namespace marvek
