#pragma once

#include "vehicle/controller/car_controller.h"

namespace marvek {

/// Steers by the pointer's place on the screen. The mouse buttons are throttle, brake and handbrake.
class MouseCarController : public CarController {
public:
    std::string clutchAxis = "Clutch";
    std::string shiftUpButton = "ShiftUp";
    std::string shiftDownButton = "ShiftDown";
    std::string startEngineButton = "StartEngine";

    void GetInput(float& throttleIn, float& brakeIn, float& steerIn, float& handbrakeIn, float& clutchIn,
                  bool& startEngineIn, int& targetGear) override;
};

}  // namespace marvek
