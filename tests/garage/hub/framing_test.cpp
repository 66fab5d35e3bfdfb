/*
 * Checks on several screens that the camera of the car page keeps a whole car in view. The car is
 * stored before the garage opens, the camera is given time to settle, and the corners of a box
 * around its colliders are projected to the screen.
 */
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "garage/catalogue/cars.h"
#include "garage/garage_test.h"
#include "vehicle/controller/axis_car_controller.h"

namespace marvek {
namespace {

using Size = std::pair<int, int>;

/// The car on show, on the page of cars, once the camera has come to rest.
class GarageFramingTest : public GarageTest, public testing::WithParamInterface<std::tuple<Size, const char*>> {
protected:
    GarageFramingTest() : GarageTest(Screen(std::get<Size>(GetParam()))) { ProtectedStore().SetInt("helpers", 0); }
};

TEST_P(GarageFramingTest, TheWholeCarShows) {
    U5::StoreCar(std::get<const char*>(GetParam()));
    OpenGarage();
    Tap("btnCars");
    // The camera is still moving after the page has changed, and corners measured too early would
    // be those of a passing view.
    game.Wait(8);
    Bounds bounds;
    for (const Ref<Collider>& collider : FindFirst<AxisCarController>()->Owner().GetAllInChildren<Collider>()) {
        // Triggers are left out, since they may reach beyond the solid body.
        if (!collider->IsTrigger()) bounds.Include(collider->WorldBounds());
    }
    ASSERT_FALSE(bounds.Empty());
    for (const float x : {bounds.min.x, bounds.max.x}) {
        for (const float y : {bounds.min.y, bounds.max.y}) {
            for (const float z : {bounds.min.z, bounds.max.z}) {
                // The view spans 0 to 1 both ways. Depth is tested too, because a point behind the
                // camera can also land within that span.
                const Vec3 seen = Camera::Main()->WorldToViewport({x, y, z});
                EXPECT_TRUE(seen.x >= 0 && seen.x <= 1 && seen.y >= 0 && seen.y <= 1 && seen.z > 0)
                    << "a corner shows at " << seen.x << ", " << seen.y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LorriesVansAndACar, GarageFramingTest,
                         testing::Combine(testing::Values(Size{1024, 768}, Size{1280, 720}, Size{2560, 1080}),
                                          testing::Values("Kamaz", "Zil", "Gazelle", "Uaz")),
                         [](const auto& info) {
                             // Gives names such as 1024_Kamaz. The height is left out, so two
                             // sizes of equal width would yield the same name, which GoogleTest
                             // rejects.
                             return fmt::format("{}_{}", std::get<Size>(info.param).first, std::get<1>(info.param));
                         });

}  // namespace
}  // namespace marvek
