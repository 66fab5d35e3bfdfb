/*
 * Builds a fresh driving scene with the game's own controls and offers helpers that work them by
 * element name. ControlsHost plays the scene, the room and the user at once, and records what it
 * is asked to do. Begin must run before the helpers, because it fills host, control and car; the
 * touch and key helpers then post input and let the game run on so that the controls react.
 */
#pragma once

#include "engine/assets/template.h"
#include "engine/input/input.h"
#include "engine/store/store.h"
#include "playtest/touch.h"
#include "support/game_test.h"
#include "support/test_car.h"
#include "vehicle/controls/control_event_handler.h"

namespace marvek {

/// The driving scene, the room and the account, which the controls know only by their roles.
class ControlsHost : public Component, public DrivingScene, public RoomConnection, public LoggedInUser {
public:
    // Empty until Begin puts a car here, and left empty when a test asks for none.
    Ref<Object> car;
    bool factory = false;
    int towed = 0;
    int roomExits = 0;
    std::vector<std::pair<int, std::string>> sent;

    Ref<Object> PlayerCar() const override { return car; }
    bool InFactoryMode() const override { return factory; }
    void RestorePlayer() override { ++towed; }
    Trip TripSoFar() const override { return {}; }
    void SendChatLine(int clientId, std::string_view line) override { sent.emplace_back(clientId, line); }
    void ExitRoom() override { ++roomExits; }
    int UserId() const override { return 77; }
};

/// The game's own controls and first car, on level ground.
class ControlsTest : public GameTest {
protected:
    static constexpr int kTiltAuto = 0, kTiltShifter = 1, kWheelManual = 2, kButtonsAuto = 3, kWheelAuto = 4;

    explicit ControlsTest(PlaytestOptions options = {}) : GameTest(std::move(options)) {
        SetLogLevel(LogLevel::Warning);
    }
    ~ControlsTest() override { SetLogLevel(LogLevel::Info); }

    /// In place of the drive before.
    void Begin(int scheme, bool withCar = true) {
        // Clears the scene but not the stores, so settings written before Begin still count.
        for (const Ref<Object>& root : Scene::Get().Roots()) DestroyNow(root);
        ProtectedStore().SetInt("ActiveSchemeIndex", scheme);
        SpawnFlatGround();
        host = CreateObject("GameControl").Add<ControlsHost>();
        Spawn(R"({"name": "Cam", "tag": "MainCamera", "components": {"Camera": {}, "CarCamera": {}}})");
        Spawn(R"({"name": "QorAds", "template": "Shell/QorAds"})");
        Spawn(R"({"name": "Canvas", "template": "Shell/Canvas", "children": [{"template": "Driving/Control"}]})");
        control = Find<Control>("Control");
        if (withCar) host->car = Instantiate("Uaz");
        // The control gets a second to start with the car in place before its elements are loaded
        // and ax is read.
        game.Wait(1);
        control->LoadElementsForGame();
        car = control->ax;
        game.Wait(1);
    }

    Object& Element(std::string_view name) { return *control->Owner().FindChild(name); }
    ControlEventHandler& Handler(std::string_view name) { return *Element(name).Get<ControlEventHandler>(); }

    /// The pixel at that share of the element's width and height.
    Vec2 On(std::string_view name, const Vec2& share) {
        const Rect box = RectOf(Element(name)).ScreenRect();
        return box.position + box.size * share;
    }

    void Touch(FingerPhase phase, const Vec2& pixel) {
        // The same finger id joins the phases into one gesture, and the frame after each lets the
        // controls see it separately.
        Input::Get().Post(FingerEvent{1, phase, pixel});
        game.Frame();
    }

    void MoveLever(const Vec2& from, const Vec2& to) {
        Touch(FingerPhase::Down, On("imGearbox", from));
        Touch(FingerPhase::Move, On("imGearbox", to));
        Touch(FingerPhase::Up, On("imGearbox", to));
    }

    /// Where a thumb lies on the wheel's rim, clockwise from the top.
    Vec2 OnRim(float degrees) {
        const ControlEventHandler& wheel = Handler("imRule");
        // The thumb lies 0.43 of the width from the centre. On a wheel 200 wide, 90 degrees gives
        // a point 86 to the right.
        return wheel.centerPoint + 0.43f * wheel._rect.size.x * Vec2(Euler({0, 0, -degrees}) * kUp);
    }

    /// Leaves the thumb on the wheel.
    void TurnWheel(int from, int to) {
        Touch(FingerPhase::Down, OnRim(from));
        // Moves 5 degrees a frame, as a slide and not a jump: 0 to 15 visits 5, 10 and 15. The
        // difference must be a multiple of 5, or the loop would step over its end.
        for (int at = from; at != to;) Touch(FingerPhase::Move, OnRim(at += to > from ? 5 : -5));
    }

    void Strike(std::string_view key) { game.Run(fmt::format("key {0} down\nkey {0} up\nwait 0.1", key)); }

    Ref<ControlsHost> host;
    Ref<Control> control;
    Ref<AxisCarController> car;
};

}  // namespace marvek
