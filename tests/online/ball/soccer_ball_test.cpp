#include "online/ball/soccer_ball.h"

#include "common/driving_roles.h"
#include "common/room_roles.h"
#include "engine/core/rotation.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/describe.h"
#include "support/game_test.h"

namespace marvek {

/// The room client as the ball sees it: it keeps the ball that registers.
class BallRoomLink : public Component, public RoomLink {
public:
    RoomBall* ball = nullptr;
    int registrations = 0;

    int OwnUserId() const override { return 3; }
    double RoomTime() const override { return 0; }
    void MoveBonusSendToServer(int, int) override {}
    void SendLockActionToServer(int, int) override {}
    void SendChickenPosition(std::uint8_t, float, float, float, float) override {}
    // Nothing else writes `ball`, so a null there after the ball's end means that the ball took
    // itself off. Such a call adds to `registrations` as well.
    void SetBall(RoomBall* registered) override {
        ball = registered;
        ++registrations;
    }
};
COMPONENT(BallRoomLink) {}

/// A driving scene that holds the local car or none.
class BallScene : public Component, public DrivingScene {
public:
    // Empty until GiveCar() is called, which lets a test see the ball first without a car.
    Ref<Object> car;

    Ref<Object> PlayerCar() const override { return car; }
    bool InFactoryMode() const override { return false; }
    void RestorePlayer() override {}
    Trip TripSoFar() const override { return {}; }
};
COMPONENT(BallScene) {}

namespace {

/// A ball floating free of gravity, so that only the pull moves it, with a model of its own.
class SoccerBallTest : public GameTest {
protected:
    // The model's template, the link and the scene are made before the ball, which needs them when
    // it starts. The frame at the end is the one in which it starts, so each test begins with a
    // registered ball and its model.
    void SetUp() override {
        AddFile("Test/BallLook.template.json", R"({"name": "BallLook"})");
        link = Spawn(R"({"name": "MarvekNetworkManager", "components": {"BallRoomLink": {}}})").Get<BallRoomLink>();
        scene = Spawn(R"({"name": "GameControl", "components": {"BallScene": {}}})").Get<BallScene>();
        ball = Spawn(R"({"name": "Ball", "position": [0, 10, 0], "components": {
                          "Rigidbody": {"useGravity": false, "canSleep": false}, "SphereCollider": {"radius": 1},
                          "SoccerBall": {"model": "Test/BallLook", "rb": ".:Rigidbody"}}})")
                   .Get<SoccerBall>();
        game.Frame();
    }

    void GiveCar() { scene->car = Spawn(R"({"name": "Car"})"); }

    Vec3 BallAt() const { return ball->Owner().Position(); }
    Vec3 ModelAt() const { return ball->model_tr->Position(); }

    Ref<BallRoomLink> link;
    Ref<BallScene> scene;
    Ref<SoccerBall> ball;
};

TEST_F(SoccerBallTest, ItRegistersOnceItIsActiveAndItsModelGoesWithIt) {
    EXPECT_EQ(link->ball, static_cast<RoomBall*>(ball.Pointer()));
    EXPECT_EQ(link->registrations, 1);
    ASSERT_TRUE(ball->model_tr);
    EXPECT_EQ(ball->model_tr->Name(), "BallLook");
    EXPECT_TRUE(Near(ModelAt(), {0, 10, 0})) << "made where the ball is";

    // A Ref turns empty when its object is destroyed, so this copy tells whether the model went
    // with the ball.
    const Ref<Object> model = ball->model_tr;
    Destroy(&ball->Owner());
    game.Frame();
    EXPECT_FALSE(model);
    EXPECT_EQ(link->ball, nullptr);
}

TEST_F(SoccerBallTest, TheFirstPositionPutsItThereAndLaterOnesPullItWhileThereIsACar) {
    GiveCar();
    ball->GetModelPos({5, 2, 0});
    EXPECT_TRUE(Near(BallAt(), {5, 2, 0})) << "at once";

    ball->GetModelPos({9, 2, 0});
    EXPECT_TRUE(Near(BallAt(), {5, 2, 0})) << "later ones only pull";
    EXPECT_EQ(ball->serverPos, Vec3(9, 2, 0));
    // Four metres off, at 0.6 of it a frame: 2.4 m/s after a frame's step at the most, and the pull grows again as
    // the frames outrun the steps.
    ball->rb->SetVelocity({});
    game.Frame();
    game.Frame();
    EXPECT_GT(ball->rb->Velocity().x, 2.3f);
    EXPECT_LT(BallAt().x, 6);
    // Half a second is enough to cover more than half of the way from 5 to 9. The height must stay
    // at 2, since the target is level with the ball and there is no gravity.
    game.Wait(0.5);
    EXPECT_GT(BallAt().x, 7);
    EXPECT_NEAR(BallAt().y, 2, 1e-3f);
}

TEST_F(SoccerBallTest, TheModelStaysAsAPositionArrivesAndCatchesUpWithinAFiftieth) {
    GiveCar();
    ball->GetModelPos({0, 10, 0});
    // The ball is moved and turned directly, which leaves its model 3 metres behind.
    ball->Owner().SetPose({3, 10, 0}, Euler(0, 90, 0));
    // Called by hand so that the clock does not move: with no time gone since the last position,
    // the model may neither move nor turn.
    ball->OnFrame();
    EXPECT_TRUE(Near(ModelAt(), {0, 10, 0})) << "no time since the position came";
    EXPECT_LT(Angle(ball->model_tr->Forward(), kForward), 0.01f);

    // The ball's own place is sent as the target, which starts the model's catching up anew
    // without pulling the ball away.
    ball->GetModelPos(BallAt());
    ball->rb->SetVelocity({});
    game.Frame();
    // Of the 3 metres, between 0.5 and 2.5 must be left after one frame, so the model neither
    // stands still nor jumps; two frames later it has arrived.
    const float first = Distance(ModelAt(), BallAt());
    EXPECT_GT(first, 0.5f) << "a third of the way in the first sixtieth";
    EXPECT_LT(first, 2.5f);
    game.Frame();
    game.Frame();
    EXPECT_TRUE(Near(ModelAt(), BallAt(), 1e-3f));
    EXPECT_LT(Angle(ball->model_tr->Forward(), ball->Owner().Forward()), 0.1f);
}

TEST_F(SoccerBallTest, WithoutACarItIsNeitherPulledNorFollowed) {
    // The first position counts even without a car.
    ball->GetModelPos({4, 10, 0});
    EXPECT_TRUE(Near(BallAt(), {4, 10, 0}));
    ball->GetModelPos({-20, 10, 0});
    game.Wait(0.5);
    EXPECT_TRUE(Near(BallAt(), {4, 10, 0}));
    // The model has not followed the ball to 4 and is still where it was made.
    EXPECT_TRUE(Near(ModelAt(), {0, 10, 0}));

    // The target of -20 was kept while there was no car, so the pull towards it begins without a
    // new position.
    GiveCar();
    game.Wait(0.1);
    EXPECT_LT(BallAt().x, 4);
    EXPECT_TRUE(Near(ModelAt(), BallAt(), 1e-3f));
}

TEST_F(SoccerBallTest, APositionThatIsNoNumberIsIgnored) {
    GiveCar();
    ball->GetModelPos({std::nanf(""), 0, 0});
    ball->GetModelPos({0, kInfinity, 0});
    // A position that is ignored must not count as the first one; otherwise the real one below
    // would only pull the ball and not place it.
    EXPECT_EQ(ball->getModelPosTime, SoccerBall::kNoneYet);
    game.Frame();
    EXPECT_TRUE(IsFinite(BallAt()));
    ball->GetModelPos({1, 2, 3});
    EXPECT_TRUE(Near(BallAt(), {1, 2, 3})) << "the first real one still puts it there";
}

}  // namespace
}  // namespace marvek
