#pragma once

#include "common/garage_mode.h"
#include "engine/scene/object.h"

/// What the shell needs of the menus, the world and the car.
namespace marvek {

/// A menu controller that changes pages: on the object "garage", "factory" or "MapScene".
class PageTransition {
public:
    /// Rises from 0 to 1 as the old page leaves, and falls back as the new one comes.
    virtual float ModeOut() const = 0;

    /// +1 while it rises, -1 while it falls.
    virtual float ModeOutDelta() const = 0;

protected:
    ~PageTransition() = default;
};

/// On the object "garage".
class GaragePages {
public:
    virtual GarageMode Page() const = 0;

    /// Game time of the last page switch.
    virtual float PageSwitchTime() const = 0;

    /// The car on show; may be empty.
    virtual Ref<Object> ShownCar() const = 0;

protected:
    ~GaragePages() = default;
};

/// Runs the commands of a menu's buttons, such as "back": on the object "garage" or "factory".
class CommandSink {
public:
    virtual void ButonClick(std::string_view command) = 0;

    /// The command is one of its words, whether or not it leads anywhere now.
    virtual bool Knows(std::string_view command) const = 0;

    /// False for a command that would lead nowhere.
    virtual bool Offers(std::string_view command) const { return Knows(command); }

protected:
    ~CommandSink() = default;
};

/// The camera that a drag turns: on the object "Cam".
class OrbitCamera {
public:
    /// In pixels.
    virtual void AddMove(float x, float y) = 0;

protected:
    ~OrbitCamera() = default;
};

/// On the object "Sky".
class FogSwitch {
public:
    virtual void SetHideFog(bool hide) = 0;

protected:
    ~FogSwitch() = default;
};

/// On the objects "Road1" and "Road2".
class TrafficLimit {
public:
    virtual void HalveMaxVehicles() = 0;

protected:
    ~TrafficLimit() = default;
};

/// On the object "GameControl".
class PlayerHands {
public:
    /// The driver's hands in the player's car; empty without a car, or when it has none.
    virtual Ref<Object> HandsObject() const = 0;

protected:
    ~PlayerHands() = default;
};

/// The touch controls, on the object "Control".
class ControlFades {
public:
    /// Makes every element fade in anew.
    virtual void UpdateElementsLoadTime() = 0;

protected:
    ~ControlFades() = default;
};

}  // namespace marvek
