/*
 * Moves bodies through fixed steps of 0.02 s and compares them with results worked out by hand.
 * Step runs physics steps alone, while game.Frame and game.Wait run whole frames of 1/60 s, which
 * bring in interpolation and transforms written between steps. Forces are queued on a body and
 * take effect in the next step, so nearly every test sets up, steps, and then reads velocity or
 * position.
 */
#include "engine/physics/fixed_joint.h"
#include "engine/physics/physics.h"
#include "engine/scene/describe.h"
#include "physics_test.h"

namespace marvek {
namespace {

class StepPoseProbe : public Component {
public:
    // Holds one x per step, read before that step moves the body, so the entry at index 0 is the
    // starting position.
    std::vector<float> seen;
    void OnPhysicsStep() override { seen.push_back(Owner().Position().x); }
};

COMPONENT(StepPoseProbe) {}

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, FallsFreelyByTheGravityOfTheMoment) {
    const float g = -Physics::Get().Gravity().y;
    Rigidbody& body = Falling(Box("Stone", {0, 100, 0}), 7);
    Rigidbody& balloon = Floating(Box("Balloon", {5, 0, 0}));
    // A hundred steps are 2 s. The fall sums to g · 0.02² · (1 + 2 + … + 100) = 2.02 g, against 2
    // g for a continuous one, and the mass of 7 plays no part.
    Step(100);
    EXPECT_TRUE(Near(body.Velocity(), {0, -g * 2, 0}, 1e-3f));
    // Each step moves at the speed of its end, which adds half a step of time.
    EXPECT_NEAR(body.Owner().Position().y, 100 - g * 2 * 2.02f / 2, 1e-3f);

    // Gravity of the same strength upwards cancels the fall in another 2 s, while 1 m/s² sideways
    // leaves 2 m/s. The balloon, which has no gravity, must not feel the change.
    Physics::Get().SetGravity({1, g, 0});
    Step(100);
    EXPECT_TRUE(Near(body.Velocity(), {2, 0, 0}, 1e-3f));
    EXPECT_TRUE(Near(balloon.Owner().Position(), {5, 0, 0}));
}

TEST_F(RigidbodyTest, AForceAtAPointTurnsItAboutItsCenterOfMass) {
    Object& object = Box("Plank", {10, 0, 0}, {2, 1, 4});
    object.SetEulerAngles({0, 90, 0});
    Rigidbody& body = Floating(object, 12);
    // A solid box has m / 12 · (b² + c²) about an axis. With mass 12 and sides 2, 1, 4 that is 1 +
    // 16, 4 + 16 and 4 + 1, along the plank's own axes.
    EXPECT_TRUE(Near(body.InertiaTensor(), {17, 20, 5}));
    // The centre is given in local space. After the quarter turn local z points along world x, so
    // it lands at 11. The tensor is not recomputed for it: the spin below still divides by 17.
    body.SetCenterOfMass({0, 0, 1});
    EXPECT_TRUE(Near(body.WorldCenterOfMass(), {11, 0, 0}));

    // In two halves, 2 m behind the centre: 1200 N·m about the plank's x axis, which lies along -z.
    for (int half = 0; half < 2; ++half) body.AddForceAt({0, 300, 0}, {9, 0, 0});
    Step();
    const float spin = 1200 * 0.02f / 17;
    EXPECT_TRUE(Near(body.AngularVelocity(), {0, 0, -spin}));
    // The two halves make 600 N, which gives 12 kg a speed of 1 m/s in one step. A point 1 m
    // behind the centre rises by the spin on top of that.
    EXPECT_TRUE(Near(body.VelocityAt(body.WorldCenterOfMass() - kRight), {0, 1 + spin, 0}));
    // This completes 50 steps, or 1 s. The force lasted for the first step alone, so the centre
    // has risen 1 m and the plank has turned by the spin in radians, about 81 degrees.
    Step(49);
    EXPECT_TRUE(Near(body.WorldCenterOfMass(), {11, 1, 0}, 1e-3f));
    EXPECT_NEAR(Angle(object.Forward(), kRight), spin * kRadToDeg, 0.01f);
}

TEST_F(RigidbodyTest, WritingTheCenterOfMassEveryStepMovesNothing) {
    Floor();
    Rigidbody& body = Falling(Box("Crate", {0, 0.5f, 0}));
    for (int i = 0; i < 50; ++i) {
        // The height of the centre jumps by 0.6 m from step to step. The object's position must
        // stay put, although the solver moves a body about its centre of mass. The sideways 0.1 m
        // stays well within the crate's base, so it does not tip.
        body.SetCenterOfMass({0.1f, i % 2 ? 0.3f : -0.3f, 0});
        Step();
        ASSERT_TRUE(Near(body.Owner().Position(), {0, 0.5f, 0}, 2e-3f));
    }
}

TEST_F(RigidbodyTest, ForceModes) {
    // Expected speed and spin for one unit of push on mass 4 and inertia 2 about y. Force gives
    // 0.02 / 4 and 0.02 / 2, Acceleration leaves out mass and inertia, Impulse leaves out the
    // time, and VelocityChange leaves out both.
    const std::tuple<ForceMode, float, float> cases[] = {{ForceMode::Force, 0.005f, 0.01f},
                                                         {ForceMode::Acceleration, 0.02f, 0.02f},
                                                         {ForceMode::Impulse, 0.25f, 0.5f},
                                                         {ForceMode::VelocityChange, 1, 1}};
    for (const auto& [mode, speed, spin] : cases) {
        Rigidbody& body = Floating(CreateObject("Point"), 4);
        body.SetInertiaTensor({1, 2, 3});
        body.AddForce(kRight, mode);
        body.AddTorque(kUp, mode);
        // Three steps and not one, so that a push applied again in a later step would show in the
        // speed.
        Step(3);
        EXPECT_TRUE(Near(body.Velocity(), kRight * speed)) << EnumName(mode);
        EXPECT_TRUE(Near(body.AngularVelocity(), kUp * spin)) << EnumName(mode);
    }
}

TEST_F(RigidbodyTest, DampingIsARateAndNothingElseChangesASpin) {
    Rigidbody& damped = Floating(Box("Damped", {}));
    // Sides of 1, 2 and 5 m give three different moments of inertia. A real free body would then
    // wobble, but here the angular velocity is expected to stay constant.
    Rigidbody& tumbling = Floating(Box("Tumbling", {50, 0, 0}, {1, 2, 5}));
    Rigidbody& frozen = Floating(Box("Frozen", {100, 0, 0}));
    damped.linearDamping = damped.angularDamping = 10;
    damped.SetVelocity({20, 0, 0});
    for (Rigidbody* body : {&damped, &tumbling}) body->SetAngularVelocity({1, 2, 3});
    frozen.SetFreezeRotation(true);
    // 50 N for one step is 1 m/s forwards. The force acts 1 m off centre, and the frozen rotation
    // has to swallow the torque.
    frozen.AddForceAt({0, 0, 50}, {101, 0, 0});
    Step(10);
    // Ten steps at rate 10 are an exponent of 10 · 0.2 s = 2, leaving about 13.5 percent. Cutting
    // the speed by a fifth in each step would leave just 10.7 percent.
    EXPECT_TRUE(Near(damped.Velocity(), Vec3(20, 0, 0) * std::exp(-2.0f)));
    EXPECT_TRUE(Near(damped.AngularVelocity(), Vec3(1, 2, 3) * std::exp(-2.0f)));
    EXPECT_TRUE(Near(tumbling.AngularVelocity(), {1, 2, 3}));
    EXPECT_TRUE(Near(frozen.Velocity(), kForward));
    EXPECT_TRUE(Near(frozen.Owner().Forward(), kForward));
}

TEST_F(RigidbodyTest, AValueThatIsNotFiniteIsAFaultAndChangesNothing) {
    Rigidbody& body = Floating(Box("Crate", {}));
    // The force is finite and its point is not; one bad argument is enough to drop the whole call.
    // The infinite velocity makes the second of the two faults.
    body.AddForceAt(kUp, Vec3(std::nanf("")));
    body.SetVelocity(Vec3(kInfinity));
    Step();
    EXPECT_EQ(TakeFaults().count, 2);
    EXPECT_EQ(body.Owner().Position(), Vec3());
}

TEST_F(RigidbodyTest, FramesSeeAnEvenMotionAndStepsTheSimulatedOne) {
    Rigidbody& body = Floating(Box("Car", {}));
    Object& car = body.Owner();
    const StepPoseProbe& probe = car.Add<StepPoseProbe>();
    body.interpolate = true;
    body.SetVelocity({30, 0, 0});
    for (int frame = 1; frame <= 30; ++frame) {
        game.Frame();
        // At 30 m/s a frame covers 0.5 m and a step 0.6 m. What is shown lags one step behind, so
        // frame 1 is still at 0 and frame 2 is at 0.4.
        EXPECT_NEAR(car.Position().x, std::max(0.0f, 0.5f * frame - 0.6f), 1e-3f);
    }
    // Thirty frames hold 25 steps. During a step the owner has its simulated position, not the
    // interpolated one that the frames show.
    for (int step = 0; step < 25; ++step) EXPECT_NEAR(probe.seen.at(step), 0.6f * step, 1e-3f);

    // No frame shows it on the way, and what lies between does not stop it.
    Box("Wall", {50, 0, 0}, {1, 10, 10});
    // Writing the position restarts interpolation there: the next frame shows exactly 100. The one
    // after shows 13.3 ms of travel from that pose, which is 0.4 m.
    car.SetPosition({100, 0, 0});
    game.Frame();
    EXPECT_EQ(car.Position().x, 100);
    game.Frame();
    EXPECT_NEAR(car.Position().x, 100.4f, 1e-3f);
    EXPECT_TRUE(Near(body.Velocity(), {30, 0, 0}));
}

TEST_F(RigidbodyTest, ChildCollidersMakeOneBodyAtTheirScale) {
    Floor();
    Object& table = Spawn(R"({"name": "Table", "position": [0, 3, 0], "scale": [2, 2, 2]})");
    Rigidbody& body = Falling(table);
    Object& leg = Box("Leg", {-1, -1, 0}, Vec3(1), table);
    Box("Leg", {3, -1, 0}, Vec3(1), table);
    Box("Sensor", {0, -9, 0}, Vec3(1), table).Get<Collider>()->SetTrigger(true);
    // Scaled by 2, the legs sit at x -2 and 6, with their middle at 2. The trigger adds nothing.
    // With mass 1 in all, 4 m from the middle gives 16 about y and z, and the two cubes of side 2
    // add 2/3 about each axis.
    EXPECT_TRUE(Near(body.CenterOfMass(), {2, -2, 0}));
    EXPECT_TRUE(Near(body.InertiaTensor(), Vec3(0, 16, 16) + 2.0f / 3));
    Step(50);
    // The legs reach 1.5 · 2 = 3 m below the table's origin, so it already stands on the floor.
    EXPECT_TRUE(Near(table.Position(), {0, 3, 0}, 0.01f));

    // With one leg gone, the centre must move to the one that is left. At scale 1 that leg reaches
    // 1.5 m down, which is the height the table settles at.
    leg.SetParent({});
    EXPECT_TRUE(Near(body.CenterOfMass(), {6, -2, 0}));
    table.SetLocalScale(Vec3(1));
    Step(100);
    EXPECT_NEAR(table.Position().y, 1.5f, 0.01f);
}

TEST_F(RigidbodyTest, SleepsAtRestUnlessToldNotToAndWakesWhenItsSupportGoes) {
    Object& floor = Floor();
    Rigidbody& sleeper = Falling(Box("Sleeper", {0, 0.5f, 0}));
    Rigidbody& car = Falling(Box("Car", {5, 0.5f, 0}));
    car.canSleep = false;
    Step(150);
    EXPECT_TRUE(sleeper.Sleeping());
    EXPECT_FALSE(car.Sleeping());
    // This lowers the top of the floor by 1 m, to -1, from under a body that is asleep. It has to
    // wake, fall, and settle half a metre above the new top.
    floor.SetPosition({0, -1.5f, 0});
    Step(200);
    EXPECT_NEAR(sleeper.Owner().Position().y, -0.5f, 0.01f);
    EXPECT_TRUE(sleeper.Sleeping());
    // The sleeper is at rest again here, so losing its support must wake it a second time.
    DestroyNow(floor);
    Step(50);
    EXPECT_LT(sleeper.Owner().Position().y, -5);
}

TEST_F(RigidbodyTest, AKinematicBodyFollowsItsTransformAndPushesAtItsSpeed) {
    Rigidbody& ram = Falling(Box("Ram", {}));
    Rigidbody& crate = Floating(Box("Crate", {3, 0, 0}));
    ram.SetKinematic(true);
    for (int frame = 1; frame <= 60; ++frame) {
        // A kinematic body ignores forces; the exact position checked below shows that none of
        // these moved it.
        ram.AddForce({0, 1000, 0});
        game.Frame();
        // 0.1 m for each frame of 1/60 s is 6 m/s. The body derives its velocity from such moves,
        // and once they stop it falls back to zero.
        ram.Owner().SetPosition({frame * 0.1f, 0, 0});
    }
    EXPECT_TRUE(Near(ram.Velocity(), {6, 0, 0}, 0.01f));
    EXPECT_TRUE(Near(crate.Velocity(), {6, 0, 0}, 0.05f));
    game.Wait(0.2);
    EXPECT_EQ(ram.Velocity(), Vec3());
    EXPECT_EQ(ram.Owner().Position(), Vec3(6, 0, 0));

    ram.SetKinematic(false);
    // One second of gravity and nothing more: the forces given while it was kinematic were not
    // saved up.
    game.Wait(1);
    EXPECT_NEAR(ram.Velocity().y, Physics::Get().Gravity().y, 0.01f);
}

TEST_F(RigidbodyTest, AJoinedBodyAddsItsMassAndStaysInPlace) {
    Rigidbody& car = Floating(Box("Car", {}, {2, 1, 4}), 950);
    Rigidbody& tank = Floating(Box("Tank", {0, 0, -1}, Vec3(0.5f), car.Owner()), 50);
    car.interpolate = tank.interpolate = true;
    // The tank is a child of the car yet has a body of its own, so the joint and not the hierarchy
    // ties them physically. The impulse on the car then moves 950 + 50 kg: 10,000 / 1000 = 10 m/s.
    tank.Owner().Add<FixedJoint>().connectedBody = car;
    const auto inPlace = [&] { return Near(tank.Owner().LocalPosition(), {0, 0, -1}, 0.01f); };
    car.AddForce({0, 0, 10'000}, ForceMode::Impulse);
    game.Wait(1);
    EXPECT_TRUE(Near(car.Velocity(), {0, 0, 10}, 0.01f));

    // The pose is written on the car alone, and the child must come along without the joint
    // pulling it back through the distance.
    car.Owner().SetPose({0, 50, 0}, Euler(0, 90, 0));
    car.SetCenterOfMass({0, -0.3f, 0.2f});
    car.SetVelocity({85, 0, 0});
    // At 85 m/s a step covers 1.7 m, far more than the wall's 0.1 m, so testing end positions
    // alone would let the car through.
    Box("Wall", {30, 50, 0}, {0.1f, 20, 20});
    for (int frame = 0; frame < 60; ++frame) {
        game.Frame();
        // The car's front has about 28 m to go, which takes some 20 frames. Before frame 15 the
        // tank must sit within 1 cm; the impact may shift it by up to 20 cm for a while.
        ASSERT_TRUE(Near(tank.Owner().LocalPosition(), {0, 0, -1}, frame < 15 ? 0.01f : 0.2f)) << frame;
    }
    EXPECT_TRUE(inPlace());
    EXPECT_LT(car.Owner().Position().x, 30);

    const Ref<Rigidbody> loose = tank;
    // Leaving the parent first lets the tank outlive the car. Its joint then refers to a body that
    // is gone, and must not hold it.
    tank.Owner().SetParent({});
    DestroyNow(car.Owner());
    loose->SetVelocity(kUp);
    Step(5);
    EXPECT_TRUE(Near(loose->Velocity(), kUp));
}

}  // namespace
}  // namespace marvek
