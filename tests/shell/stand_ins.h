/*
 * Answers the shell's questions from plain public fields and turns the calls it receives into
 * changes of those fields. A test sets a field to steer the code that asks, or reads one to learn
 * what it was told; nothing here acts by itself.
 */
#pragma once

#include "common/shell_roles.h"
#include "engine/scene/component.h"

namespace marvek {

/// Plays every role that the shell looks for, and keeps what it is told.
class StandIn : public Component,
                public PageTransition,
                public GaragePages,
                public OrbitCamera,
                public FogSwitch,
                public TrafficLimit,
                public PlayerHands,
                public ControlFades {
public:
    float modeOut = 0;
    float modeOutDelta = 0;
    GarageMode page = GarageMode::Menu;
    float pageSwitchTime = 0;
    Vec2 moved;
    bool fogHidden = false;
    // Halved in whole numbers: 20, 10, 5, 2.
    int vehicles = 20;
    // Shared by UpdateElementsLoadTime and Count, so it can't tell which was called.
    int calls = 0;

    float ModeOut() const override { return modeOut; }
    float ModeOutDelta() const override { return modeOutDelta; }
    GarageMode Page() const override { return page; }
    float PageSwitchTime() const override { return pageSwitchTime; }
    // Looked up among the children at each call, so a test can add the car later.
    Ref<Object> ShownCar() const override { return Owner().FindChild("Car"); }
    void AddMove(float x, float y) override { moved += Vec2(x, y); }
    void SetHideFog(bool hide) override { fogHidden = hide; }
    void HalveMaxVehicles() override { vehicles /= 2; }
    Ref<Object> HandsObject() const override { return Owner().FindChild("Hands"); }
    void UpdateElementsLoadTime() override { ++calls; }
    void Count() { ++calls; }
};

}  // namespace marvek
