#include <malloc.h>

#include "garage/garage_test.h"

namespace marvek {
namespace {

class SceneChangesTest : public GarageTest {
protected:
    struct Footprint {
        int objects;
        double heapMegabytes;
    };

    /// Nothing is drawn: the graphics driver's caches come and go by megabytes and would drown a leak.
    Footprint Tour() {
        for (const char* scene : {"polygon", "dynamometer", "way1", "factory", "garage"}) {
            game.Load(scene);
            game.Wait(1);
        }
        const struct mallinfo2 heap = mallinfo2();
        return {Scene::Get().ObjectCount(), static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20)};
    }
};

TEST_F(SceneChangesTest, LongFiftyOfThemLeaveNothingBehind) {
    ProtectedStore().SetInt("oldgarage", 1);  // or the garage's surroundings are drawn by lot
    ProtectedStore().SetInt("mirror", 1);
    OpenGarage();
    Tour();
    const Footprint before = Tour();
    Footprint after{};
    for (int tour = 0; tour < 10; ++tour) after = Tour();
    EXPECT_EQ(after.objects, before.objects);
    EXPECT_LT(after.heapMegabytes, before.heapMegabytes + 0.5);
}

}  // namespace
}  // namespace marvek
