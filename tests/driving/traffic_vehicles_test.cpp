#include "driving/road_test.h"
#include "driving/traffic/qor_car_number.h"
#include "engine/render/mesh_renderer.h"

namespace marvek {
namespace {

using TrafficVehiclesTest = RoadTest;

TEST_F(TrafficVehiclesTest, EachDrivesOnTurningWheelsWithAPlateAndAColourOfItsOwn) {
    ProtectedStore().SetInt("colortraffic", 1);
    ProtectedStore().SetString("PlayerPoint", "StartPos");
    Load();
    Spawn(R"({"template": "Traffic/CarNumbers"})");
    road->MaxVehicles = 0;
    for (const Ref<QorTrafficCar>& car : FindAll<QorTrafficCar>()) car->DestroyCar();
    game.Frame();

    std::set<std::string> plates;
    std::set<float> reds;
    int kinds = 0;
    for (const Asset<Template>& sample : LoadAll<Template>("Traffic")) {
        if (!sample->Root().Get<QorTrafficCar>()) continue;
        SCOPED_TRACE(sample->Path());
        ++kinds;
        road->vehicle_sample = {sample};
        road->AddVehicle(10, 0);
        const Ref<QorTrafficCar> car = FindFirst<QorTrafficCar>();
        game.Wait(2);
        EXPECT_GT(car->speed_ms, 4);

        const Object& wheel = *car->wheels.at(0);
        const float radius = wheel.Position().y;
        EXPECT_NEAR(wheel.GetInChildren<MeshRenderer>()->SharedMesh()->GetBounds().max.y, radius, 0.015f);
        const Vec3 spoke = wheel.Up();
        const float from = wheel.Position().z;
        game.Wait(0.1);
        const float rolled = Angle(spoke, wheel.Up()) * kDegToRad * radius;
        EXPECT_NEAR(rolled, wheel.Position().z - from, 0.1f);

        plates.insert(car->Get<QorCarNumber>()->number_mesh->SharedMaterial()->Path());
        if (!car->parts.empty()) reds.insert(car->parts.front()->SharedMaterial()->MainColor().r);
        car->DestroyCar();
        game.Frame();
    }
    EXPECT_GE(kinds, 6);
    EXPECT_GT(plates.size(), 3u);
    EXPECT_GT(reds.size(), 3u);
}

}  // namespace
}  // namespace marvek
