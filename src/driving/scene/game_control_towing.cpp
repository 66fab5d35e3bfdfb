// The tow truck.

#include "driving/scene/game_control.h"
#include "driving/traffic/qor_road.h"
#include "engine/core/clock.h"
#include "engine/core/numbers.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "shell/utilities/u5.h"
#include "vehicle/simulation/wheel.h"

namespace marvek {
namespace {

void LogStep(std::string_view step) {
    LogInfo("{}: <color=blue> {} </color>", FormatFloat(Time::Now()), step);
}

}  // namespace

// Looks at inner nodes only, so a node it returns has a neighbour on both sides, which
// `PutCarOnRoad` relies on when it turns the car. The result is `kNoOpenNode` if the road has
// fewer than three nodes or no open one within 100000. Of equally near nodes the lower number
// wins.
int GameControl::NearestNavToPoint(const Vec3& point) {
    const auto road = Find<QorRoad>("Road1");
    if (!road) return kNoRoad;
    int nearest = kNoOpenNode;
    float shortest = 100000;
    for (int node = 1; node < Count(road->ENavs) - 1; ++node) {
        const float distance = Distance(point, road->ENavs[node]->Owner().Position());
        if (!road->OpenedNav(node) || !(distance < shortest)) continue;
        nearest = node;
        shortest = distance;
    }
    return nearest;
}

void GameControl::RestorePlayer() {
    LogStep("RestorePlayer before action");
    if (online) {
        RestorePlayerOnline();
    } else {
        RestorePlayerAction();
    }
}

void GameControl::RestorePlayerOnline() {
    if (!car) return;
    // The wheels stay flagged for the whole move and are released last, so a return added in
    // between would leave them flagged.
    SetCarOnDyno(true);
    PutCarAt("StartPos0");
    car->Get<Rigidbody>()->SetVelocity({});
    // Gravity belongs to the whole scene, not to the car. It and the camera's angle go back to
    // fixed values, whatever they were before.
    Physics::Get().SetGravity({0, -9.8f, 0});
    if (const auto camera = Camera::Main()) camera->fieldOfView = 60;
    SetCarOnDyno(false);
}

void GameControl::RestorePlayerAction() {
    if (!car) return;
    SetCarOnDyno(true);
    LogStep("*** RestorePlayerAction ***");
    for (const Ref<Wheel>& wheel : car->GetAllInChildren<Wheel>()) wheel->slipVelo = 0;

    if (const auto road = Find<QorRoad>("Road1")) {
        LogStep("*** RestorePlayerAction, 1 ***");
        PutCarOnRoad(*road);
    } else {
        LogStep("*** RestorePlayerAction, 2 ***");
        PutCarAt("StartPos");
    }
    SetCarOnDyno(false);
    U5C::UpdateReflections(*car);
}

/// In the innermost lane of the way that the car has been going.
void GameControl::PutCarOnRoad(const QorRoad& road) {
    nav_near_dtp = NearestNavToPoint(car->Position());
    // Node numbers tell the way: started near 10 and now near 7, the car goes backwards and will
    // face node 6. At the starting node itself it counts as going forwards.
    const int direction = nav_near_dtp < nav_near_start ? -1 : 1;
    if (nav_near_dtp == kNoOpenNode) return PutCarAt("StartPos");
    // With 6 lanes the result is 2 going forwards (6 / 2 - 1) and 3 going backwards. A single lane
    // gives -1 going forwards, which the clamp in `laneAt` raises to 0.
    const int lane = road.ENavs[nav_near_dtp]->lanesCount / 2 - (direction > 0 ? 1 : 0);
    const auto laneAt = [&](int node) { return road.LanePoint(node, Clamp(lane, 0, road.lanesCount - 1)); };
    car->SetPosition(laneAt(nav_near_dtp) + kUp);
    car->LookAt(laneAt(nav_near_dtp + direction));
}

// If the scene has no such object, the car stays where it is.
void GameControl::PutCarAt(std::string_view point) {
    if (const Ref<Object> place = Find(point)) car->SetPose(place->Position(), place->Rotation());
}

void GameControl::SetCarOnDyno(bool onDyno) {
    for (const Ref<Wheel>& wheel : car->GetAllInChildren<Wheel>()) wheel->onDyno = onDyno;
}

}  // namespace marvek
