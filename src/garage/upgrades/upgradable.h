#pragma once

#include "appearance/roles.h"
#include "garage/upgrades/part_effects.h"
#include "garage/upgrades/upgrade.h"

namespace marvek {

/// A car's workshop record, on its child "Upgradable", whose children are the parts that the car can take. When the car
/// starts it fits what the store says; afterwards it fits and removes on request. With `remotely` a call mirrors
/// another player's car, and touches no store.
class Upgradable : public PartEffects, public TuningProgress {
public:
    static constexpr int kTopLevel = 11;

    std::string car_name;  ///< begins each of its keys
    float powa = 0;        ///< as rated: hp, N·m, and the revs of each
    float powa_rpm = 0;
    float moment = 0;
    float moment_rpm = 0;
    float max_rpm = 0;
    std::string default_wheels;
    std::string DebugUpgradeName;  ///< every load installs this part

    bool FactoryMode = false;
    bool online = false;  ///< in a room
    bool netshadow = false;
    bool onDyno = false;
    bool loaded = false;
    std::string lang;
    std::string list;  ///< the titles of all that was installed since the load began
    int ucount = 0;    ///< parts that the load installed

    int DynoMaxPower = 0;  ///< as last measured; -1 when the car has changed since
    int DynoMaxPowerRPM = 0;
    int DynoMaxTorque = 0;
    int DynoMaxTorqueRPM = 0;

    bool useSpacers = false;  ///< oversize wheels stand further out, instead of lifting the car
    bool wheelsInstalled = false;
    std::string installed_wheel_name;

    float et = 0;  ///< as stored: how far the wheels stand out, and how much higher each end is, m
    float front_sh = 0;
    float rear_sh = 0;
    float last_et = 0;  ///< as applied
    float last_front_sh = 0;
    float last_rear_sh = 0;

    /// That of a car; empty when it has none.
    static Ref<Upgradable> Of(Ref<Object> car);

    void OnStart() override;

    // Parts

    void LoadUpgrades();

    /// Also removes what the part replaces. One that is installed already stays as it is.
    void InstallUpgrade(Object& part, bool remotely);

    /// Also removes the parts that are linked to it.
    void UnistallUpgrade(Object& part, bool remotely);
    void UninstallUpgradesKind(std::string_view kind, std::string_view exclude);

    /// By the store.
    bool IsInstalled(std::string_view code) const;

    /// The player has had it on this car, and may fit it again for nothing.
    bool HasPart(const Upgrade& part) const;

    /// Each title begins with a line break.
    std::string GetUpgradesList() const;
    int InstalledCount() const override;

    /// 0 to `kTopLevel`.
    int Getlevel() const override;

    void SetDynoStatusNotMeasured();

    // Wheels

    /// A name that is no wheel set stands for the car's own.
    void InstallWheels(std::string_view name, bool spacers, bool remotely);
    void LoadWheels();
    void LoadWheelsDefault();
    bool HasWheels(std::string_view name) const;
    bool WheelsInstalled(std::string_view name) const;

    void LoadCarSettings();

    /// Moves the wheels from the last offsets to these. One that is not finite stays as it was.
    void ApplySettings(float newEt, float newFront, float newRear);

private:
    std::string Key(std::string_view item) const { return car_name + "_" + std::string(item); }
    void RemoveAll(const Upgrade::Codes& codes, bool remotely);
    void SetEngineVoice(const Object& part, bool installed);

    /// Gives the name of the set that went on.
    std::string FitWheels(std::string_view name, bool spacers);
};

}  // namespace marvek
