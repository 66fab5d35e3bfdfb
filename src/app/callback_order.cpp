#include "app/callback_order.h"

namespace marvek {

// "*" stands for every type that a list does not name.
// clang-format off
std::vector<CallbackOrder> CallbackOrders() {
    return {
        {Callback::Create, {
            // A car that no room has made loses its player before anything of the car asks whose it is.
            "NetPlayer",
            "Axles", "AxisCarController", "MouseCarController", "CarDynamics", "Drivetrain", "Wheel",
            "*",
        }},
        {Callback::Start, {
            "NetPlayer", "Paint", "Upgradable",
            // What changes a car's settings, such as paint and upgrades, belongs above this line.
            "Wheel", "CarDynamics", "Drivetrain", "AxisCarController", "MouseCarController",
            "ScenePlants", "TreeQualityController",
            "*",
        }},
        {Callback::PhysicsStep, {
            "ControlKeys", "ControlEventHandler",
            // From the driver's foot to the road. What writes a car's inputs belongs above this line.
            "AxisCarController", "MouseCarController", "Drivetrain", "Wheel", "CarDynamics",
            // A figure's point to walk to, its wish, and then the controller that walks it there.
            "Pedestrian", "IBrain", "RacerController",
            "*",
        }},
        {Callback::Frame, {
            // It moves its car, whose shadows must find it in its place.
            "VovovaFly",
            // The car reads them in the same frame, and a finger on the wheel overrules the keys.
            "ControlKeys", "ControlEventHandler",
            "*",
            // Each of these hangs on what has moved before it.
            "AxleModel", "CardanModel", "SpringModel", "DashboarAnimation",
        }},
        {Callback::LateFrame, {
            // Whatever follows the camera then finds it in its place.
            "CarCamera", "CarCameras",
            "*",
        }},
    };
}
// clang-format on

}  // namespace marvek
