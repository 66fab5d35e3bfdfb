// What a step with one driving car costs, beside the much simpler vehicle that comes with Bullet. Both circle at the
// same speed over the same bumps.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "allocations.h"
#include "engine/core/clock.h"
#include "engine/physics/physics.h"
#include "playtest/playtest.h"
#include "support/test_car.h"

namespace marvek {
namespace {

constexpr float kSpeed = 10;    // m/s
constexpr float kSteering = 6;  // degrees
constexpr int kWarmUpSteps = 2000;

Asset<Mesh> Ground() {
    return BumpyGround(200, 3, 0.2f);
}

/// `step` gives the car's speed, which shows that it kept driving.
template <class Step>
void Measure(benchmark::State& state, Step step) {
    // These steps run outside the timed loop, so pulling away from rest counts in neither the time
    // nor the allocations.
    for (int i = 0; i < kWarmUpSteps; ++i) step();

    double speeds = 0;
    std::int64_t allocations = 0;
    for (auto _ : state) {
        // The difference is taken around `step` alone, and covers this thread only, because the
        // counter is per thread.
        const std::int64_t before = AllocationCount();
        speeds += step();
        allocations += AllocationCount() - before;
    }
    // A total over the whole run, while kAvgIterations below divides the summed speeds by the
    // iterations to give a mean.
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["kmh"] = benchmark::Counter(speeds * kMpsToKmh, benchmark::Counter::kAvgIterations);
}

void CarStep(benchmark::State& state) {
    SetLogLevel(LogLevel::Warning);
    Playtest game;
    CreateObject("GameControl");
    CreateObject("Ground").Add<MeshCollider>().SetMesh(Ground());
    AxisCarController& driver = *SpawnCar(kSaloon).Get<AxisCarController>();
    driver.throttle_pedal = true;
    // Steering input is a fraction of the axle's largest angle: with a maximum of 30 degrees, 6 /
    // 30 gives 0.2.
    driver.si = kSteering / driver.Get<Axles>()->frontAxle.maxSteeringAngle;
    game.Wait(1);

    // The engine's own step, without the frame around it.
    Clock& clock = Clock::Shared();
    Physics::Get().BeginPhysics();
    clock.inPhysicsStep = true;
    Measure(state, [&] {
        // The comparison gives full throttle below kSpeed and none from there on, so the speed
        // hovers about 10 m/s.
        driver.throttleInput = driver.velo < kSpeed;
        clock.stepTime += kPhysicsStep;
        Scene::Get().Broadcast(Callback::PhysicsStep, "OnPhysicsStep", &Component::OnPhysicsStep);
        Physics::Get().StepPhysics();
        Scene::Get().ResumeRoutines(Wait::Phase::PhysicsStep);
        return driver.velo;
    });
    clock.inPhysicsStep = false;
}

// Bullet multiplies its suspension forces by the chassis mass, so the spec's rates are divided by
// it first.
void AddWheels(btRaycastVehicle& vehicle, const CarSpec& spec) {
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = spec.rate / spec.mass;
    tuning.m_suspensionCompression = spec.bump / spec.mass;
    tuning.m_suspensionDamping = spec.rebound / spec.mass;
    vehicle.setCoordinateSystem(0, 1, 2);
    // The front pair is added first: wheels 0 and 1 are in front, 2 and 3 behind. The step steers
    // and drives them by these indices.
    for (const float end : {0.5f, -0.5f}) {
        for (const float side : {-0.5f, 0.5f}) {
            vehicle.addWheel({side * spec.track, -0.1f, end * spec.wheelbase}, {0, -1, 0}, {-1, 0, 0}, spec.travel,
                             spec.radius, tuning, end > 0);
        }
    }
}

void StockRaycastCarStep(benchmark::State& state) {
    const Asset<Mesh> mesh = Ground();
    // Bullet reads the mesh's own arrays through these pointers without copying them, so `mesh`
    // must live as long as the shape.
    btTriangleIndexVertexArray triangles(mesh->TriangleCount(), reinterpret_cast<int*>(mesh->parts[0].indices.data()),
                                         3 * sizeof(int), Count(mesh->positions), &mesh->positions[0].x, sizeof(Vec3));
    btBvhTriangleMeshShape groundShape(&triangles, true);
    // Zero mass makes the body static.
    btRigidBody ground(0, nullptr, &groundShape);

    btBoxShape box({0.8f, 0.2f, 1.96f});
    btVector3 inertia;
    box.calculateLocalInertia(kSaloon.mass, inertia);
    btRigidBody chassis(kSaloon.mass, nullptr, &box, inertia);
    chassis.translate({0, 0.5f, 0});
    // Keeps Bullet from putting the chassis to sleep, which would leave nothing to measure.
    chassis.setActivationState(DISABLE_DEACTIVATION);

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // The world keeps plain pointers to its parts and bodies. They are declared before it, and so
    // are destroyed after it.
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity({0, -9.81f, 0});
    world.addRigidBody(&ground);
    world.addRigidBody(&chassis);

    btDefaultVehicleRaycaster raycaster(&world);
    btRaycastVehicle vehicle({}, &chassis, &raycaster);
    AddWheels(vehicle, kSaloon);
    world.addAction(&vehicle);

    Measure(state, [&] {
        const float speed = chassis.getLinearVelocity().length();
        for (const int side : {0, 1}) {
            vehicle.setSteeringValue(kSteering * kDegToRad, side);
            vehicle.applyEngineForce(speed < kSpeed ? 1500 : 0, 2 + side);
        }
        // With 0 substeps Bullet advances by exactly kPhysicsStep in one go, instead of saving up
        // time for fixed steps of its own; each call is thus one step.
        world.stepSimulation(kPhysicsStep, 0);
        return speed;
    });
}

BENCHMARK(CarStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(StockRaycastCarStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace marvek
