/*
 * Puts every car of the table on flat ground and checks its parts, its trigger events and its
 * behaviour on the road. The keys of the table are the test parameters, so a new row is tested
 * without a change here. The long drive is one continuous run of rest, sprint, top speed, braking
 * and lane change, in which each phase starts from the state that the last one left.
 */
#include "engine/assets/template.h"
#include "engine/core/files.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"
#include "vehicle/car_test.h"

namespace marvek {

/// Counts what a trigger hears.
class TriggerTally : public Component {
public:
    int enters = 0, exits = 0;

    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
};
COMPONENT(TriggerTally) {}

namespace {

Json FleetRows() {
    return Json::Parse(ReadFile(SourceFolder() / "content/tables/cars.json"), "cars.json");
}

// Called while the tests are being registered, before a fixture exists, so it relies on nothing
// but the file.
std::vector<std::string> FleetNames() {
    const Json rows = FleetRows();
    std::vector<std::string> names;
    for (const Json::Member& row : rows.Members()) names.push_back(row.key);
    return names;
}

/// The cars that the baker makes, as the game loads them.
class FleetTest : public CarTest, public testing::WithParamInterface<std::string> {
protected:
    // The fixture's car is replaced by the one under test, which HoldLane and the other helpers
    // then drive.
    FleetTest() {
        SpawnFlatGround();
        Adopt(*Instantiate(GetParam()));
        driver->steerMode = AxisCarController::SteerMode::smRule;
        driver->steerK = 0.5f;
    }
};

TEST_P(FleetTest, HasWhatTheGameLooksForWithinItsTriangles) {
    for (const char* path : {"WheelFL", "WheelFR", "WheelRL", "WheelRR", "COG", "DashBoard", "pas0", "racer", "CamP1",
                             "CamP2", "CamP3", "Cameras/CarCam", "CamPivot/CamRotator", "MirrorCamPos", "Intake"}) {
        EXPECT_TRUE(car->FindChild(path)) << path;
    }
    // The car stands unturned at the origin, so a world x below zero is its left side.
    EXPECT_LT(car->FindChild("WheelFL")->Position().x, 0);

    driver->SetMeshes(true, false);  // as it is seen from outside
    int near = 0, far = 0;
    for (const Ref<MeshRenderer>& renderer : car->GetAllInChildren<MeshRenderer>()) {
        const std::string& name = renderer->Owner().Name();
        const int triangles = renderer->SharedMesh()->TriangleCount();
        // The far parts are counted by name, whether or not they are enabled, while the near count
        // takes whatever is visible from outside.
        if (name == "FarBody" || name == "wheel_lp") far += triangles;
        if (renderer->Enabled()) near += triangles;
    }
    EXPECT_THAT(near, Between(8000, 15000));
    EXPECT_THAT(far, Between(200, 999));
}

TEST_P(FleetTest, ATriggerItPassesThroughHearsOfItOnceOnTheWayInAndOnceOnTheWayOut) {
    // Taller and wider than any car, as a drag lane's start or a bonus is.
    TriggerTally& zone = Spawn(R"({"name": "Zone", "position": [0, 2, 15],
                                   "components": {"BoxCollider": {"size": [8, 4, 4], "isTrigger": true}}})")
                             .Add<TriggerTally>();
    // The car listens too, since both sides of a contact must hear of it once, however many
    // colliders the car has.
    TriggerTally& own = car->Add<TriggerTally>();
    Drive(1);
    // Carried along, since the flying car keeps its own place.
    DriveUntil(10, [&] {
        // The zone ends at z 17, so at 30 the whole car is well clear of it and the exit must have
        // come.
        car->SetPosition(car->Position() + kForward * 0.2f);
        return car->Position().z > 30;
    });
    ASSERT_GT(car->Position().z, 30);
    for (const TriggerTally* side : {&zone, &own}) {
        EXPECT_EQ(side->enters, 1) << (side == &own ? "the car" : "the zone");
        EXPECT_EQ(side->exits, 1) << (side == &own ? "the car" : "the zone");
    }
}

TEST_P(FleetTest, LongDriveMatchesWhatIsTypicalOfTheCar) {
    if (axles->frontAxle.leftWheel->vovova_mode) GTEST_SKIP() << "it flies";
    constexpr float kTolerance = 0.15f;
    const Json typical = FleetRows().At(GetParam()).At("typical");
    const float sprint = typical.At("sprint").AsFloat(), topSpeed = typical.At("topSpeed").AsFloat();

    Drive(3);
    const Vec3 parked = car->Position();
    Drive(3);
    // After three seconds to settle, the car may not creep by more than a centimetre in the next
    // three.
    EXPECT_LT(Length(car->Position() - parked), 0.01f);
    EXPECT_NEAR(parked.y, 0, 0.045f);  // the tyres give a little
    EXPECT_LT(Angle(car->Up(), kUp), 0.5f);

    drivetrain->automatic = true;
    driver->throttle_pedal = true;
    float lowestRpm = kInfinity, fastest = 0;
    // The sprint is timed to 100 km/h unless the row names another speed under "to".
    const float goal = typical.Find("to") ? typical.At("to").AsFloat() : 100;
    const float seconds = DriveUntil(60, [&] {
        HoldLane(0);
        // The revs count only once the car is rolling, so the moment of pulling away does not
        // spoil the minimum.
        if (Kmh() > 1) lowestRpm = std::min(lowestRpm, drivetrain->rpm);
        return Kmh() >= goal;
    });
    Drive(100, [&] {
        HoldLane(0);
        fastest = std::max(fastest, Kmh());
    });
    // The tolerance is relative: a typical 10 s passes from 8.5 to 11.5.
    EXPECT_NEAR(seconds, sprint, kTolerance * sprint);
    EXPECT_NEAR(fastest, topSpeed, kTolerance * topSpeed);
    // An engine with an idle of 800 rpm must stay above 720. For one that cannot stall the bound
    // is -1, which any real engine speed exceeds.
    EXPECT_GT(lowestRpm, drivetrain->canStall ? 0.9f * drivetrain->minRPM : -1) << "it bogs";

    driver->throttle_pedal = false;
    driver->brake_pedal = true;
    // Braking below 45 lets AccelerateTo come up to 60 from underneath, so that each car enters
    // the lane change at a like speed.
    DriveUntil(30, [&] { return HoldLane(0), Kmh() < 45; });
    driver->brake_pedal = false;
    AccelerateTo(60);
    // One lane is 3.5 m to the side, to be reached within 0.7 m in four seconds while leaning less
    // than 10 degrees.
    const float lane = car->Position().x + 3.5f;
    float lean = 0;
    Drive(4, [&] {
        HoldLane(lane);
        lean = std::max(lean, Angle(car->Up(), kUp));
    });
    EXPECT_LT(lean, 10);
    EXPECT_NEAR(car->Position().x, lane, 0.7f);
    fmt::print("{}: {:.1f} s of {}, {:.0f} km/h of {}; lowest {:.0f} rpm, lean {:.1f}\n", GetParam(), seconds, sprint,
               fastest, topSpeed, lowestRpm, lean);
}

// The key of the row becomes part of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cars, FleetTest, testing::ValuesIn(FleetNames()), [](const auto& info) { return info.param; });

}  // namespace
}  // namespace marvek
