#include "engine/assets/template.h"
#include "engine/core/files.h"
#include "engine/render/mesh_renderer.h"
#include "vehicle/car_test.h"

namespace marvek {
namespace {

std::vector<std::string> FleetNames() {
    const Json rows = Json::Parse(ReadFile(SourceFolder() / "content/tables/cars.json"), "cars.json");
    std::vector<std::string> names;
    for (const Json::Member& row : rows.Members()) names.push_back(row.key);
    return names;
}

/// The cars that the baker makes, as the game loads them.
class FleetTest : public CarTest, public testing::WithParamInterface<std::string> {
protected:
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
    EXPECT_LT(car->FindChild("WheelFL")->Position().x, 0);

    driver->SetMeshes(true, false);  // as it is seen from outside
    int near = 0, far = 0;
    for (const Ref<MeshRenderer>& renderer : car->GetAllInChildren<MeshRenderer>()) {
        const std::string& name = renderer->Owner().Name();
        const int triangles = renderer->SharedMesh()->TriangleCount();
        if (name == "FarBody" || name == "wheel_lp") far += triangles;
        if (renderer->Enabled()) near += triangles;
    }
    EXPECT_THAT(near, Between(8000, 15000));
    EXPECT_THAT(far, Between(200, 999));
}

TEST_P(FleetTest, StandsAsDrawnPullsAwayAndChangesLane) {
    if (axles->frontAxle.leftWheel->vovova_mode) GTEST_SKIP() << "it flies";
    Drive(3);
    EXPECT_NEAR(car->Position().y, 0, 0.045f);  // the tyres give a little
    EXPECT_LT(Angle(car->Up(), kUp), 0.5f);

    drivetrain->automatic = true;
    EXPECT_LT(AccelerateTo(60), 25);
    float lean = 0;
    Drive(4, [&] {
        HoldLane(3.5f);
        lean = std::max(lean, Angle(car->Up(), kUp));
    });
    EXPECT_LT(lean, 10);
    EXPECT_NEAR(car->Position().x, 3.5f, 0.7f);
}

INSTANTIATE_TEST_SUITE_P(Cars, FleetTest, testing::ValuesIn(FleetNames()), [](const auto& info) { return info.param; });

}  // namespace
}  // namespace marvek
