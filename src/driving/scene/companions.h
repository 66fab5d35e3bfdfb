#pragma once

#include "vehicle/simulation/wheel.h"

/// Small components that driving scenes may carry.
namespace marvek {

/// Its object is there only outside factory missions.
class HideInFactoryMode : public Component {
public:
    void OnCreate() override;
};

class LevelPoints : public Component {
public:
    static std::string LevelNameFromPoint(std::string_view point) {
        return point == "Pt1" || point == "Pt2" ? "way1" : "Pt1";
    }
};

/// Puts the player's car on the ferry, seen from outside.
class Parom : public Component {
public:
    std::string CarName;
    Ref<Object> car;
    std::vector<Ref<Wheel>> wheels;

    void OnCreate() override;
};

/// These two mark objects and do nothing.
class BotRacer : public Component {};
class BotRacerSettings : public Component {};

}  // namespace marvek
