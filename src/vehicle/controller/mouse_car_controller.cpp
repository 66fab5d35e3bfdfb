/*
 * Supplies the inputs of a car driven by mouse, with a named axis for the clutch and named buttons
 * for shifting and starting. CarController calls GetInput in each frame and does all the rest.
 */
#include "vehicle/controller/mouse_car_controller.h"

#include "engine/device/display.h"
#include "engine/input/input.h"
#include "engine/scene/describe.h"

namespace marvek {

void MouseCarController::GetInput(float& throttleIn, float& brakeIn, float& steerIn, float& handbrakeIn,
                                  float& clutchIn, bool& startEngineIn, int& targetGear) {
    const Input& input = Input::Get();
    throttleIn = input.MouseButton(0).held;
    brakeIn = input.MouseButton(1).held;
    handbrakeIn = input.MouseButton(2).held;
    // Maps the screen's width to -1..1, so a pointer a quarter of the way across gives 2 * 0.25 -
    // 1 = -0.5.
    steerIn = 2 * input.MousePosition().x / ScreenSize().x - 1;
    clutchIn = input.RawAxis(clutchAxis);
    startEngineIn = input.Button(startEngineButton).pressed;
    // Both buttons pressed in one frame cancel out, and a press during a gear change is lost,
    // because OnFrame then ignores the target.
    targetGear = drivetrain->gear + input.Button(shiftUpButton).pressed - input.Button(shiftDownButton).pressed;
}

COMPONENT(MouseCarController) {
    type.Extends<CarController>();
    FIELDS(clutchAxis, shiftUpButton, shiftDownButton, startEngineButton);
}

}  // namespace marvek
