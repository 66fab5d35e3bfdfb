#pragma once

#include "common/room_roles.h"
#include "engine/scene/scene.h"
#include "online/doors/lock.h"
#include "online/doors/screen_handle_ui.h"
#include "support/game_test.h"
#include "vehicle/camera/car_camera.h"

namespace marvek {

/// Stands in for the game's room client and keeps what a lock reports.
class RecordingRoom : public Component, public RoomLink {
public:
    struct Report {
        int lockId, actionPos;
        bool operator==(const Report&) const = default;
    };
    std::vector<Report> reports;

    int OwnUserId() const override { return 7; }
    double RoomTime() const override { return 0; }
    void MoveBonusSendToServer(int, int) override {}
    void SendLockActionToServer(int lockId, int actionPos) override { reports.push_back({lockId, actionPos}); }
    void SendChickenPosition(std::uint8_t, float, float, float, float) override {}
    void SetBall(RoomBall*) override {}
};

/// A gate with one leaf that swings 90 degrees to open, a lock that drives it, the camera and the canvas that its
/// handle needs, and the room client.
class DoorsTest : public GameTest {
protected:
    DoorsTest() { SetLogLevel(LogLevel::Warning); }
    ~DoorsTest() override { SetLogLevel(LogLevel::Info); }

    void SetUp() override {
        room = Spawn(R"({"name": "MarvekNetworkManager", "components": {"RecordingRoom": {}}})").Get<RecordingRoom>();
        camera = Spawn(R"({"name": "Cam", "components": {"Camera": {}, "CarCamera": {}}})").Get<CarCamera>();
        Spawn(R"({"name": "Canvas", "template": "Shell/Canvas",
                  "children": [{"name": "screenHandles", "components": {"UiRect": {}}}]})");
    }

    /// A leaf of the gate "Gate" and, unless the program is null, its lock. The frame after lets both start.
    Ref<Door> SpawnGate(
        std::string_view program = "[\"Open\", \"endAction\", \"Close\", \"endAction\", \"cmdBack4pos\"]",
        std::string_view mode = "Online") {
        const std::string lock =
            program == "null" ? std::string()
                              : fmt::format(R"(, {{"name": "GateLock", "position": [-3, 1.3, -2], "components": {{
                                              "Lock": {{"doors": ["../Leaf:Door"], "program": {}, "OnlineMode": "{}"}}}}}})",
                                            program, mode);
        Object& gate = Spawn(fmt::format(R"({{"name": "Gate", "position": [0, 0, 20], "children": [
            {{"name": "Leaf", "components": {{"Door": {{"rotateLocalEulerDelta": [0, 90, 0]}}}}}}{}]}})",
                                         lock));
        game.Frame();
        if (const Ref<Object> found = gate.FindChild("GateLock")) this->lock = found->Get<Lock>();
        return gate.FindChild("Leaf")->Get<Door>();
    }

    static float Yaw(const Door& door) {
        const float yaw = door.Owner().LocalEulerAngles().y;
        return yaw > 180 ? yaw - 360 : yaw;
    }

    Ref<RecordingRoom> room;
    Ref<CarCamera> camera;
    Ref<Lock> lock;
};

}  // namespace marvek
