/*
 * Drives the figure on foot through the pond scene and checks its movement, animation states,
 * water handling and collisions. One journey goes through real input, once by keys and once by the
 * stick; most of the other tests write `dx` and `dy` straight into the controller and let the game
 * run. The references `racer` and `figure` come from the fixture and go empty once the driver is
 * back in the car, so a test that gets out again has to look them up anew.
 */
#include "on_foot_test.h"

#include "engine/assets/template.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/skinned_renderer.h"
#include "engine/scene/describe.h"
#include "playtest/touch.h"
#include "vehicle/controls/control.h"
#include "vehicle/driver/roles.h"

namespace marvek {
namespace {

using enum TerrainStatusAtCoords;

// Sits on the car and keeps just the latest published pair, so an unchanged `param` later in a
// test shows that nothing with another parameter was published in between.
class ActionRelay : public Component, public AnimActionPublisher {
public:
    std::string action, param;

    void PublishAnimAction(std::string_view lastAction, std::string_view lastParam) override {
        action = lastAction;
        param = lastParam;
    }
};
COMPONENT(ActionRelay) {}

/// Over the pond and back, by keys or by the stick.
class JourneyTest : public OnFootTest, public testing::WithParamInterface<bool> {
protected:
    // Takes 0 or 1 for each direction. The keys are set to their new state directly, whereas the
    // stick is released before it is pressed again, so that each drag is measured from a fresh
    // touch. Steer(0, 0) therefore ends in a release alone, and a second one does nothing.
    void Steer(int right, int forward) {
        if (GetParam()) {
            const auto state = [](bool down) { return down ? "down" : "up"; };
            game.Run(fmt::format("key W {}\nkey D {}", state(forward), state(right)));
            return;
        }
        Object& area = *FindFirst<Control>()->manControlArea;
        if (std::exchange(held_, right || forward)) Release(game, area);
        if (!held_) return;
        Press(game, area);
        Drag(game, area, Vec2(right, forward) * 100.0f);
    }

private:
    bool held_ = false;
};

TEST_P(JourneyTest, RunsWadesSwimsClimbsDivesAndDrivesOn) {
    Steer(0, 1);
    game.Wait(2);
    EXPECT_LT(figure->Position().x, -9);
    ASSERT_TRUE(game.WaitUntil([&] { return racer->terrainUnderFeet == psLowWater; }, 5));
    game.Wait(1);
    EXPECT_NEAR(Length(racer->actualVelocity), 1.2f, 0.05f);
    ASSERT_TRUE(Becomes("SwimFast", 6));
    game.Wait(4);
    EXPECT_NEAR(racer->head->Position().y, -0.65f, 0.2f) << "afloat";

    ASSERT_TRUE(Becomes("VerticalLedgeGrab", 10));
    Steer(0, 0);
    EXPECT_TRUE(racer->StationaryCameraPoint());
    game.WaitUntil([&] { return racer->ntime > 0.55f; }, 3);
    // The quay's face is at x = -65 + 40 / 2 = -45 and its top at y = -4 + 8 / 2 = 0, so the
    // midpoint of the hands has to lie on that edge, give or take 3 cm.
    EXPECT_TRUE(Near((racer->l_hand->Position() + racer->r_hand->Position()) / 2.0f,
                     {-44.94f, 0.05f, figure->Position().z}, 0.03f));
    ASSERT_TRUE(Becomes("Idle", 2));
    game.Wait(1);
    EXPECT_TRUE(racer->IsAnimState("Idle"));
    EXPECT_NEAR(figure->Position().y, 0, 0.01f);
    EXPECT_FALSE(racer->StationaryCameraPoint());

    Steer(0, 1);
    game.Wait(1);
    // Sideways input turns the figure itself, so it is held only until the figure faces back
    // towards +x; forward then takes it off the quay into the water.
    Steer(1, 0);
    ASSERT_TRUE(game.WaitUntil([&] { return figure->Forward().x > 0.9f; }, 3));
    Steer(0, 1);
    ASSERT_TRUE(Becomes("Dive", 4));
    ASSERT_TRUE(game.WaitUntil([&] { return racer->head->Position().y < -1.1f; }, 2));
    Steer(0, 0);
    ASSERT_TRUE(Becomes("SwimIdle", 3));
    EXPECT_TRUE(game.WaitUntil([&] { return racer->head->Position().y > -0.6f; }, 1)) << "surfaces";
    Steer(0, 1);
    ASSERT_TRUE(Becomes("WalkRun", 15));
    ASSERT_TRUE(game.WaitUntil([&] { return figure->Position().x > -18; }, 10));
    Steer(0, 0);

    game.Run(GetParam() ? "key F down\nkey F up" : "tap imCarEnter");
    game.Run("wait 0.5\nkey W down\nexpect AxisCarController.veloKmh > 10 within 6");
    EXPECT_FALSE(figure);
}

INSTANTIATE_TEST_SUITE_P(, JourneyTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Keys" : "Stick"; });

TEST_F(OnFootTest, FeetNeitherSlideNorSink) {
    const Ref<SkinnedRenderer> shoes = figure->FindChild("shoes_racing")->Get<SkinnedRenderer>();
    std::vector<Vec3> before(shoes->mesh->positions.size());
    for (const Vec2& stick : {Vec2(0, 0.5f), Vec2(0, 1.2f), Vec2(0, 2.1f), Vec2(0, 4), Vec2(0, 6), Vec2(1, 6),
                              Vec2(-0.5f, 1.6f), Vec2(1, 0)}) {
        figure->SetPosition({90, 0, 0});
        racer->dx = stick.x;
        racer->dy = stick.y;
        game.Wait(1.5);

        float lowest = kInfinity, slid = 0;
        int contacts = 0;
        for (int frame = 0; frame < 120; ++frame, game.Frame()) {
            // One firmly planted point is enough for a foot not to slide, since other points near
            // the ground may be rolling on or off. The least movement among the low points
            // therefore stands for the whole frame.
            float stillest = kInfinity;  // of the points that stay on the ground through this frame
            for (int vertex = 0; vertex < Count(before); ++vertex) {
                const Vec3 now = shoes->SkinnedPosition(vertex), last = std::exchange(before[vertex], now);
                lowest = std::min(lowest, now.y);
                // On frame 0 `before` still holds zeros or the points of the previous stick
                // setting, so a distance taken from it would mean nothing.
                if (frame > 0 && std::max(now.y, last.y) < 0.008f) stillest = std::min(stillest, Distance(now, last));
            }
            if (!std::isfinite(stillest)) continue;
            slid += stillest;
            ++contacts;
        }
        SCOPED_TRACE(fmt::format("stick {} {}", stick.x, stick.y));
        EXPECT_GT(lowest, -0.02f);
        EXPECT_GT(contacts, 30);
        // The mean slide per frame times 60 frames gives metres a second, so the limit allows
        // about 3.3 mm a frame. The check on `contacts` above keeps this mean from resting on a
        // handful of frames, or on none.
        EXPECT_LT(slid / contacts * 60, 0.2f) << "m/s";
    }
}

TEST_F(OnFootTest, ATurnEndsWithTheStickWhereverFramesAndStepsFall) {
    // Twelve successive lengths make the end of the turn fall at different points among frames and
    // physics steps. Odd counts let the stick go; even ones pass straight into a run with a trace
    // of `dx` left. In both cases at most 18 degrees of turn may follow.
    for (int frames = 40; frames < 52; ++frames) {
        figure->SetPosition({90, 0, 0});
        racer->dx = 1;
        racer->dy = 0;
        game.Wait(frames / 60.0);
        const Vec3 heading = figure->Forward();
        racer->dx = frames % 2 ? 0 : 0.01f;
        racer->dy = frames % 2 ? 0 : 6;
        game.Wait(1);
        EXPECT_LT(Angle(figure->Forward(), heading), 18) << frames;
    }
}

TEST_F(OnFootTest, TheCarDoesNotHideTheDriverFromTheCamera) {
    const Object& camera = *Find("Cam");
    const Vec3 chest = figure->Position() + kUp * 1.3f;
    EXPECT_FALSE(
        Raycast({chest, camera.Position() - chest}, Distance(chest, camera.Position()), MaskOf(Layer::kPlayer)));
    racer->dy = 1.5f;
    game.Wait(4);
    EXPECT_NEAR(figure->PointToLocal(camera.Position()).x, 0, 0.05f) << "straight behind again";
}

TEST_F(OnFootTest, NeitherShovesTheCarNorWalksIntoIt) {
    const Vec3 parked = racer->car->Position();
    // Each run starts 8 m from the car and heads for its centre, so the dot product grows from -8
    // towards 0, and staying below -1 means being stopped by the car. Yaw 0 must come last: the
    // traffic check below sets only a position and relies on the heading and `dy` left here.
    for (const float yaw : {90.0f, 180.0f, 225.0f, 0.0f}) {
        const Quat heading = Euler(0, yaw, 0);
        figure->SetPose(heading * Vec3(0, 0, -8), heading);
        racer->dy = 6;
        game.Wait(3);
        EXPECT_LT(Dot(figure->Position(), heading * kForward), -1) << yaw;
        EXPECT_NEAR(figure->Position().y, 0, 0.01f) << yaw;
        EXPECT_TRUE(racer->IsAnimState("Idle")) << yaw;
    }
    // A trigger does not push bodies back, so the figure has to notice this obstacle and stop by
    // itself.
    Spawn(R"({"layer": "Traffic", "position": [30, 0.7, 0], "components": {"BoxCollider": {"isTrigger": true}}})");
    figure->SetPosition({30, 0, -8});
    game.Wait(3);
    EXPECT_LT(figure->Position().z, -0.8f) << "nor into the traffic";

    racer->dy = 0;
    figure->SetPosition({0.7f, 0, 0});
    game.Wait(1);
    EXPECT_TRUE(Near(racer->car->Position(), parked, 0.01f));
}

// Out of a car that has rolled into the pond: on its bed where the water is shallow, afloat where it is deep, with the
// head out of the water at once and the camera above the surface.
TEST_F(OnFootTest, ADriverWhoGetsOutInDeepWaterComesOutAfloat) {
    constexpr float kSurface = -0.7f;
    const Ref<Object> car = racer->car;
    const auto bedAt = [&](float x) { return kSurface - (-20 - x) * std::tan(10 * kDegToRad); };
    for (const float x : {-24.0f, -40.0f}) {
        game.Run("key F down\nkey F up\nwait 0.5");
        ASSERT_FALSE(figure) << x;
        car->SetPosition({x, bedAt(x) + 1, 0});
        game.Wait(2);
        game.Run("key F down\nkey F up\nwait 0.1");
        // Getting in destroyed the previous figure, as the assertion above shows, so the
        // controller and its owner are looked up again.
        racer = FindFirst<RacerController>();
        ASSERT_TRUE(racer) << x;
        figure = racer->Owner();
        const bool deep = kSurface - bedAt(figure->Position().x) > 1;
        ASSERT_EQ(deep, x < -30) << x;
        if (deep) {
            EXPECT_NEAR(figure->Position().y, kSurface - 1, 0.1f) << x;
        }
        game.Wait(1.5);
        EXPECT_EQ(racer->stand_on_foots, !deep) << x;
        if (!deep) continue;
        EXPECT_GT(racer->head->Position().y, kSurface) << x;
        EXPECT_GT(Find("Cam")->Position().y, kSurface + 0.5f) << x;
    }
}

TEST_F(OnFootTest, TellsGroundFromShallowAndDeepWaterAndStaysOnTheQuay) {
    // Turns a depth into a place on the 10 degree beach, which leaves y = 0 at x = -20 and goes
    // under at y = -0.7. For 0.5 m that is 1.2 / tan(10°) = 6.8 m out, at x = -26.8.
    const auto whereDeep = [](float metres) { return Vec3(-20 - (0.7f + metres) / std::tan(10 * kDegToRad), 0, 0); };
    EXPECT_EQ(RacerController::PointStatusAt(whereDeep(0.18f)), psGround);
    EXPECT_EQ(RacerController::PointStatusAt(whereDeep(0.5f)), psLowWater);
    EXPECT_EQ(RacerController::PointStatusAt(whereDeep(1.02f)), psDeepWater);

    // Half a metre from the edge and facing the pond, the point 1 m ahead is at x = -44.5, over
    // deep water. Without stick input that must not set off a dive.
    figure->SetPose({-45.5f, 0, 0}, Euler(0, 90, 0));
    game.Wait(2);
    EXPECT_EQ(racer->terrainAt1m, psDeepWater);
    EXPECT_TRUE(racer->IsAnimState("Idle"));
}

TEST_F(OnFootTest, ALedgeOutOfReachIsNotClimbed) {
    // Raising the quay's centre by 1 m puts its top at y = 1, which is 1.7 m above the water. The
    // swimmer is then held in front of the face at x = -45.
    Find("Quay")->SetPosition({-65, -3, 0});
    figure->SetPosition({-40, -1.7f, 0});
    racer->dy = 6;
    EXPECT_FALSE(Becomes("VerticalLedgeGrab", 8));
    EXPECT_NEAR(figure->Position().x, -44.2f, 0.4f);
}

TEST_F(OnFootTest, YawnsOnceAfterAMinute) {
    EXPECT_FALSE(Becomes("Yawn", 58));
    EXPECT_TRUE(Becomes("Yawn", 3));
    EXPECT_TRUE(Becomes("Idle", 5));
    EXPECT_FALSE(Becomes("Yawn", 5));
}

TEST_F(OnFootTest, AnotherPlayersFigureGoesByWhatItIsToldAndSurvivesNonsense) {
    const ActionRelay& relay = racer->car->Add<ActionRelay>();
    racer->SetAnimAction("trigger", "Stand");
    EXPECT_EQ(relay.action + relay.param, "triggerStand");

    const Ref<RacerController> copy = Instantiate("Props/women1", {5, 3, 0}, Quat())->Get<RacerController>();
    copy->StepOutOf(*racer->car, true);
    for (const char* action : {"true", "trigger", "reset_trigger", "play", "jump"})
        copy->SetAnimAction(action, "Nonsense");
    copy->actualVelocity = Vec3(std::nanf(""));
    copy->depth = -kInfinity;
    game.Wait(1);
    EXPECT_EQ(relay.param, "Stand");
    EXPECT_TRUE(Near(copy->Owner().Position(), {5, 3, 0})) << "it does not fall";

    // The copy stands at y = 3 above dry land, yet it swims at depth 0.4 and idles at -0.6: its
    // state follows the received `depth`, not the terrain around it. Finite values after the
    // nonsense must also bring it back to normal.
    copy->actualVelocity = Vec3(0);
    copy->depth = 0.4f;
    game.Wait(1.5);
    EXPECT_TRUE(copy->IsAnimState("SwimIdle"));
    copy->depth = -0.6f;
    game.Wait(1);
    EXPECT_TRUE(copy->IsAnimState("Idle"));

    float mass = 0;
    for (const Ref<Rigidbody>& limb : copy->Owner().GetAllInChildren<Rigidbody>()) mass += limb->Mass();
    EXPECT_EQ(mass, 85);
}

}  // namespace
}  // namespace marvek
