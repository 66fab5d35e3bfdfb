/*
 * Checks the black hole first as plain formulas, then on a single body over the road, and last in
 * its own scene. Distance decides everything: within 400 m is the core, where the car is gripped
 * and the view opens; up to 1200 m world gravity leans toward the hole, and up to 2000 m the
 * materials are tinted. The hole acts on whatever car the driving controller holds, so the fixture
 * swaps that car for a heavy probe and gives it back at the end. World gravity is shared by all
 * scenes, so the hole has to restore it when it goes.
 */
#include "driving/black_hole/black_hole_physic.h"
#include "driving/road_test.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "vehicle/simulation/drivetrain.h"

namespace marvek {
namespace {

using namespace black_hole;

// Compares the four channels one by one, and on failure prints the colour that was found.
testing::AssertionResult NearColor(const Color& actual, const Color& expected) {
    if (std::abs(actual.r - expected.r) < 1e-5f && std::abs(actual.g - expected.g) < 1e-5f &&
        std::abs(actual.b - expected.b) < 1e-5f && std::abs(actual.a - expected.a) < 1e-5f)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format("({}, {}, {}, {})", actual.r, actual.g, actual.b, actual.a);
}

TEST(BlackHoleFormulaTest, ProportionsFallToNothingAt1200And2000Metres) {
    struct Case {
        float distance, gravity, tint;
    };
    // One less the distance over 1200 for gravity and over 2000 for the tint, held at zero from
    // there on. At 300 m that is 0.75 and 0.85.
    for (const Case& c : {Case{0, 1, 1},
                          {300, 0.75f, 0.85f},
                          {600, 0.5f, 0.7f},
                          {1200, 0, 0.4f},
                          {1500, 0, 0.25f},
                          {2000, 0, 0},
                          {5000, 0, 0}}) {
        EXPECT_NEAR(GravityProportion(c.distance), c.gravity, 1e-6f) << c.distance;
        EXPECT_NEAR(ColorGravityProportion(c.distance), c.tint, 1e-6f) << c.distance;
    }
}

TEST(BlackHoleFormulaTest, TheTintLiesBetweenTheStopsOnEitherSide) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 0.5f};
    const std::vector<ColorPoint> gradient{{0.2f, kBlack}, {0.6f, red}, {1, blue}};
    EXPECT_FALSE(GradientColor(gradient, 0.1f)) << "before the first stop";
    EXPECT_TRUE(NearColor(*GradientColor(gradient, 0.2f), kBlack));
    // 0.3 lies a quarter of the way from 0.2 to 0.6, which gives a quarter of the red.
    EXPECT_TRUE(NearColor(*GradientColor(gradient, 0.3f), {0.25f, 0, 0, 1}));
    EXPECT_TRUE(NearColor(*GradientColor(gradient, 0.6f), red)) << "a stop begins the next pair";
    // Three quarters of the way from 0.6 to 1, and alpha goes along: 1 - 0.75 * 0.5 is 0.625.
    EXPECT_TRUE(NearColor(*GradientColor(gradient, 0.9f), {0.25f, 0, 0.75f, 0.625f}));
    EXPECT_FALSE(GradientColor(gradient, 1)) << "nothing from the last stop on";

    const std::vector<ColorPoint> together{{0.5f, red}, {0.5f, blue}};
    EXPECT_FALSE(GradientColor(together, 0.5f)) << "two stops at one place hold nothing, and divide by nothing";
    // A single stop makes no pair, so there is nothing to mix.
    EXPECT_FALSE(GradientColor(std::vector<ColorPoint>{{0, red}}, 0.5f));
}

TEST(BlackHoleFormulaTest, ThePullFallsAsTheSquareOutsideTheCoreAndIsTheLineItselfInside) {
    // 1.5e9 / 500² = 6000 N, and 1.5e9 / 1000² = 1500 N, along the line.
    EXPECT_TRUE(Near(Pull({0, 0, 500}), {0, 0, 6000}, 1e-2f));
    // The line is 500 long, so the 6000 N are shared out as 0.6 and 0.8.
    EXPECT_TRUE(Near(Pull({300, 0, 400}), {3600, 0, 4800}, 1e-2f));
    EXPECT_TRUE(Near(Pull({0, -1000, 0}), {0, -1500, 0}, 1e-2f));
    EXPECT_TRUE(Near(Pull({0, 0, 400.1f}), {0, 0, 1.5e9f / (400.1f * 400.1f)}, 1));
    // Inside the core the metres of the line are taken as newtons, so the force drops from over
    // 9000 to 399.
    EXPECT_TRUE(Near(Pull({0, 0, 399}), {0, 0, 399}));
    EXPECT_TRUE(Near(Pull({120, 0, -160}), {120, 0, -160}));
    EXPECT_TRUE(Near(Pull({0, 0, 400}), {})) << "neither on the edge";
    // 240 and 320 also make exactly 400, so the edge goes by the length and not by one axis.
    EXPECT_TRUE(Near(Pull({240, 0, 320}), {}));
    EXPECT_EQ(ZoneAt(400), Zone::Edge);
}

TEST(BlackHoleFormulaTest, GravityTurnsFromDownwardsTowardTheHole) {
    const Vec3 toHole{10, 20, -30};
    // A share of 0 is plain gravity and a share of 1 is the line to the hole itself, not shortened
    // to a unit, so a farther hole bends gravity more strongly at the same share.
    EXPECT_TRUE(Near(WorldGravity(toHole, 0), {0, -9.8f, 0}));
    EXPECT_TRUE(Near(WorldGravity(toHole, 0.5f), {5, 5.1f, -15}));  // (20 + 9.8) / 2 - 9.8
    EXPECT_TRUE(Near(WorldGravity(toHole, 1), toHole));
    EXPECT_TRUE(Near(WorldGravity(toHole, 3), toHole)) << "the share is clamped";
    EXPECT_TRUE(Near(WorldGravity(toHole, -1), {0, -9.8f, 0}));
}

TEST(BlackHoleFormulaTest, TheViewOpensFourDegreesASecondAndNoFurtherThan179) {
    // 4 degrees a second for half a second make 2.
    EXPECT_FLOAT_EQ(WidenedView(60, 0.5f), 62);
    EXPECT_FLOAT_EQ(WidenedView(178, 1), 179);
    EXPECT_FLOAT_EQ(WidenedView(179, 100), 179);
    // -20 and 0.4 make -19.6, which is raised to the lower limit of 1.
    EXPECT_FLOAT_EQ(WidenedView(-20, 0.1f), 1);
}

/// The hole hangs over the road, and a heavy free body stands in for the car, so that only the hole moves it.
class BlackHoleTest : public RoadTest {
protected:
    static constexpr float kHeight = 200;  ///< m, of the body, clear of the ground

    void SetUp() override {
        // The material has to exist before the moons and the hole name it.
        AddFile("Test/Tint.material.json", R"({"shader": "Unlit"})");
        Load();
        Spawn(
            R"({"name": "Moon1", "components": {"MeshRenderer": {"mesh": "Meshes/Sphere", "material": "Test/Tint"}}})");
        Spawn(
            R"({"name": "Moon2", "components": {"MeshRenderer": {"mesh": "Meshes/Sphere", "material": "Test/Tint"}}})");
        // The probe must not sleep, or it could stop taking part once it is at rest, and without
        // gravity of its own it moves only by the hole's force.
        Spawn(R"({"name": "Probe", "position": [0, 200, 0], "components": {
                  "Rigidbody": {"mass": 100000, "useGravity": false, "canSleep": false},
                  "SphereCollider": {"radius": 1}}})");
        // The hole is level with the probe and straight ahead, so the whole pull lies along z.
        hole = Spawn(R"({"name": "Hole", "position": [0, 200, 500], "components": {"BlackHolePhysic": {
                  "materials": [{"material": "Test/Tint",
                                 "gradient": [{"x": 0, "color": "#000000"}, {"x": 1, "color": "#FFFFFF"}]}]}}})")
                   .Get<BlackHolePhysic>();
        // The moons are handed over before the first frame, in which the hole would miss them.
        hole->moon = {Find<MeshRenderer>("Moon1"), Find<MeshRenderer>("Moon2")};
        game.Frame();
        // The real car is kept, since the controller holds only one and needs it back.
        car = control->car;
        control->car = Find("Probe");
        body = Find<Rigidbody>("Probe");
    }

    void TearDown() override {
        // The controller must hold its own car again before the road's own clearing up runs.
        control->car = car;
        RoadTest::TearDown();
    }

    /// Sets the body down this far before the hole, at rest, and plays a frame.
    void StandAt(float distance) {
        body->Owner().SetPosition(hole->Owner().Position() - kForward * distance);
        // Speed left over from an earlier place would otherwise carry the body on.
        body->SetVelocity({});
        game.Frame();
    }

    bool MoonsShow() const { return Find<MeshRenderer>("Moon1")->Enabled() && Find<MeshRenderer>("Moon2")->Enabled(); }

    Ref<BlackHolePhysic> hole;
    Ref<Rigidbody> body;
    Ref<Object> car;
};

TEST_F(BlackHoleTest, AHoleThatStartsBeforeTheDrivingControllerWakesTakesHoldOnceItIsAwake) {
    const Vec3 place = hole->Owner().Position();
    DestroyNow(hole->Owner());
    // The controller has to be asleep before the new hole is made, so that the hole starts without
    // one.
    control->Owner().SetActive(false);
    hole = Spawn(R"({"name": "Hole", "components": {"BlackHolePhysic": {}}})").Get<BlackHolePhysic>();
    hole->Owner().SetPosition(place);
    game.Frame();
    StandAt(500);
    EXPECT_EQ(hole->gravity_proportion, 0) << "nothing to pull while the controller sleeps";
    control->Owner().SetActive(true);
    StandAt(500);
    // 1 - 500 / 1200 is about 0.583, the same as for a hole that found the controller at once.
    EXPECT_NEAR(hole->gravity_proportion, 1 - 500.0f / 1200, 1e-5f);
    EXPECT_TRUE(Near(Physics::Get().Gravity(), WorldGravity({0, 0, 500}, 1 - 500.0f / 1200), 1e-3f));
}

TEST_F(BlackHoleTest, OutsideTheCoreItPullsEveryFrameAndBendsGravityAndTints) {
    // A wrong view and a hidden moon are set first, so that the checks below show the hole putting
    // both right and not merely leaving them alone.
    Camera::Main()->fieldOfView = 45;
    Find<MeshRenderer>("Moon1")->SetEnabled(false);
    StandAt(500);
    EXPECT_NEAR(hole->gravity_proportion, 1 - 500.0f / 1200, 1e-5f);
    EXPECT_NEAR(hole->color_gravity_proportion, 0.75f, 1e-5f);
    EXPECT_EQ(Camera::Main()->fieldOfView, 60);
    EXPECT_TRUE(MoonsShow());
    EXPECT_TRUE(Near(Physics::Get().Gravity(), WorldGravity({0, 0, 500}, 1 - 500.0f / 1200), 1e-3f));
    // 1 - 500 / 2000 is 0.75, and at that place the gradient from black to white is a grey of
    // 0.75.
    EXPECT_TRUE(NearColor(marvek::Load<Material>("Test/Tint")->GetColor("_TintColor"), {0.75f, 0.75f, 0.75f, 1}));

    // 6000 N on 100 t for 60 frames, each for a step of 0.02 s: 0.072 m/s, where steps alone would give 0.06.
    body->SetVelocity({});
    game.Wait(1);
    EXPECT_NEAR(body->Velocity().z, 0.072f, 0.0013f);
    EXPECT_EQ(body->linearDamping, 0) << "only the core grips";
}

TEST_F(BlackHoleTest, InsideTheCoreItGripsTheCarHidesTheMoonsOpensTheViewAndLeavesTheCarView) {
    const Ref<CarCamera> camera = Find<CarCamera>("Cam");
    camera->SwitchMode(CameraMode::InsideCar);
    // 300 m is inside the core, which ends at 400.
    StandAt(300);
    EXPECT_FALSE(Find<MeshRenderer>("Moon1")->Enabled());
    EXPECT_FALSE(Find<MeshRenderer>("Moon2")->Enabled());
    // One frame opens the view by 4 degrees times its length, not by a fixed step.
    EXPECT_NEAR(Camera::Main()->fieldOfView, 60 + 4 * Time::Delta(), 1e-4f);
    EXPECT_NE(camera->camMode, CameraMode::InsideCar);
    EXPECT_EQ(hole->cam, camera) << "found before its first frame in the core";
    // The grip is the share of gravity, 1 - 300 / 1200, and ten times that for turning.
    EXPECT_NEAR(body->linearDamping, 0.75f, 1e-5f);
    EXPECT_NEAR(body->angularDamping, 7.5f, 1e-4f);

    // One frame more would lead to about 179.06, so the limit has to hold.
    Camera::Main()->fieldOfView = 178.99f;
    StandAt(300);
    EXPECT_EQ(Camera::Main()->fieldOfView, 179);

    // On the edge, the damping and the view of the last frame stay, but gravity follows.
    Camera::Main()->fieldOfView = 90;
    StandAt(400);
    EXPECT_NEAR(body->linearDamping, 0.75f, 1e-5f);
    EXPECT_EQ(Camera::Main()->fieldOfView, 90);
    EXPECT_FALSE(Find<MeshRenderer>("Moon1")->Enabled());
    EXPECT_TRUE(Near(Physics::Get().Gravity(), WorldGravity({0, 0, 400}, 1 - 400.0f / 1200), 1e-3f));

    StandAt(2500);
    EXPECT_NEAR(body->linearDamping, 0.75f, 1e-5f) << "it is never given back";
    // Gravity is worked out afresh from the distance, so out of reach it is plain again, unlike
    // the damping.
    EXPECT_TRUE(Near(Physics::Get().Gravity(), {0, -9.8f, 0}));
}

TEST_F(BlackHoleTest, AnEngineThatOverRevsBreaksOnce) {
    // The real car is needed here, as the probe has no engine.
    control->car = car;
    // At 3000 m neither pull nor tint reaches the car.
    hole->Owner().SetPosition(car->Position() + kForward * 3000.0f);
    Drivetrain& engine = *car->Get<Drivetrain>();
    ASSERT_FALSE(engine.perfomance.empty());
    const float maxRPM = engine.maxRPM;
    const auto revTo = [&](float rpm) {
        // With the limiter on, the engine could be held back before it over-revs. The speed is set
        // straight before the frame so that this frame sees it.
        engine.revLimiter = false;
        engine.engineAngularVelo = rpm * Drivetrain::RPM2angularVelo;
        game.Frame();
    };
    // 1200 over the maximum is survived and 2500 is not, so the limit lies between them.
    revTo(maxRPM + 1200);
    EXPECT_FALSE(engine.engine_broken);

    revTo(maxRPM + 2500);
    EXPECT_TRUE(engine.engine_broken);
    EXPECT_EQ(engine.disengageRPM, 0);
    EXPECT_EQ(engine.engageRPM, maxRPM);
    // With no torque left at any speed, the engine cannot drive the car.
    for (const Vec2& point : engine.perfomance) EXPECT_EQ(point.y, 0);

    // A mark that a second break would overwrite with the maximum.
    engine.engageRPM = 1234;
    revTo(maxRPM + 2500);
    EXPECT_EQ(engine.engageRPM, 1234) << "a broken engine is not broken again";
}

TEST_F(BlackHoleTest, WithoutItsMoonsItSaysSoOnceAndPullsAllTheSame) {
    hole->moon.resize(1);
    // The capture has to begin before the first frame with a moon missing.
    const LogCapture log;
    StandAt(500);
    // The second frame is in the core, so the message must not come again on a change of zone.
    StandAt(300);
    const std::string text = log.Text();
    const auto first = text.find("two moons");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.find("two moons", first + 1), std::string::npos) << text;
    // With fewer than two moons the one that is left is not hidden, even in the core.
    EXPECT_TRUE(Find<MeshRenderer>("Moon1")->Enabled());
    EXPECT_NEAR(body->linearDamping, 0.75f, 1e-5f);
}

TEST_F(BlackHoleTest, TheWorldFallsDownwardsAgainOnceTheHoleIsGone) {
    StandAt(300);
    // At 300 m the share is 0.75, so gravity along z is 0.75 * 300, or 225.
    ASSERT_GT(Physics::Get().Gravity().z, 1);
    DestroyNow(hole->Owner());
    // No frame is played in between: the hole gives gravity back as it is destroyed.
    EXPECT_TRUE(Near(Physics::Get().Gravity(), {0, -9.8f, 0}));
}

class BlackHoleSceneTest : public GameTest {
protected:
    // The level of the log is shared by all tests, so the destructor sets it back.
    BlackHoleSceneTest() { SetLogLevel(LogLevel::Warning); }
    ~BlackHoleSceneTest() override { SetLogLevel(LogLevel::Info); }
};

TEST_F(BlackHoleSceneTest, ItsCarDrivesIntoThePullAndAGiftTriggerLoadsTheSceneAgain) {
    ProtectedStore().SetBool("isChamp", false);
    game.Load("blackhole_test");
    game.Wait(1);
    const Ref<BlackHolePhysic> hole = FindFirst<BlackHolePhysic>();
    ASSERT_TRUE(hole);
    const Ref<Object> car = Find<GameControl>("GameControl")->car;
    ASSERT_TRUE(car);
    EXPECT_EQ(hole->moon.size(), 2u);
    EXPECT_EQ(hole->materials.size(), 4u);
    EXPECT_GT(Length(hole->Owner().Position() - car->Position()), black_hole::kPullReach) << "it starts out of reach";
    EXPECT_TRUE(Near(Physics::Get().Gravity(), {0, -9.8f, 0}));

    // Putting the car on the trigger stands in for driving there.
    car->SetPosition(Find("BrabusGetter")->Position());
    // The reference turns empty once the old scene's car is destroyed, which is the sign of the
    // new load.
    ASSERT_TRUE(game.WaitUntil([&] { return !car; }, 2)) << "the scene was loaded again";
    // The gift is written to the store, so it outlasts the scene that gave it.
    EXPECT_EQ(ProtectedStore().GetString("PlayerCar"), "Brabus");
    EXPECT_EQ(SceneName(), "blackhole_test");
}

TEST_F(BlackHoleSceneTest, TheNextSceneFallsDownwardsWhereverTheCarWasLeft) {
    AddFile("Scenes/empty.scene.json", R"({"objects": []})");
    game.Load("blackhole_test");
    game.Wait(0.5);
    const Ref<BlackHolePhysic> hole = FindFirst<BlackHolePhysic>();
    // The car is left 300 m from the hole, so gravity is bent strongly when the scene changes.
    Find<GameControl>("GameControl")->car->SetPosition(hole->Owner().Position() - Vec3(0, 0, 300));
    game.Frame();
    ASSERT_GT(Physics::Get().Gravity().z, 100);
    game.Load("empty");
    // This is checked straight after loading, before a frame of the new scene could fall sideways.
    EXPECT_TRUE(Near(Physics::Get().Gravity(), {0, -9.8f, 0}));
}

}  // namespace
}  // namespace marvek
