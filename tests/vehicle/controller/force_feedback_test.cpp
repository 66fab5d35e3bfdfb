/*
 * Feeds steering moments to ForceFeedback and checks the whole-number force that comes out.
 */
#include "vehicle/controller/force_feedback.h"

#include "vehicle/car_test.h"

namespace marvek {
namespace {

using ForceFeedbackTest = CarTest;

TEST_F(ForceFeedbackTest, TheMomentIsLimitedAndSentInSteps) {
    Park(kSaloon);
    ForceFeedback& feedback = car->Add<ForceFeedback>();
    game.Frame();

    // 35 hits the limit of 10000, 7.9 inverted equals -7.9 plain, and a moment that is not a
    // number gives no force.
    for (const auto& [moment, inverted, force] :
         {std::tuple{35.0f, false, 10000}, {-7.9f, false, -3000}, {7.9f, true, -3000}, {NAN, false, 0}}) {
        car->Get<CarDynamics>()->forceFeedback = moment;
        feedback.invertForceFeedback = inverted;
        feedback.OnFrame();
        EXPECT_EQ(feedback.force, force) << moment;
    }
}

}  // namespace
}  // namespace marvek
