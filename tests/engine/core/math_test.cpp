/*
 * Pins down the sign conventions and edge cases of the engine's rotation, rounding, bounds, curve,
 * colour and random functions. Each test works on values it builds itself, so nothing passes from
 * one test to the next. Rotations are compared with a tolerance, because trigonometry in floats is
 * inexact, while rounding, seeded integers and colours that went to hue and back must match
 * exactly.
 */
#include "engine/core/curve.h"
#include "engine/core/geometry.h"
#include "engine/core/random.h"
#include "support/game_test.h"

namespace marvek {
namespace {

TEST(Rotation, PositiveYawTurnsRightAndPositivePitchPutsTheNoseDown) {
    EXPECT_TRUE(Near(Cross(kRight, kUp), kForward));
    EXPECT_TRUE(Near(Euler(0, 90, 0) * kForward, kRight));
    EXPECT_TRUE(Near(Euler(90, 0, 0) * kForward, -kUp));
    // Roll takes right to up, pitch takes that to forward, and yaw takes that to right again.
    EXPECT_TRUE(Near(Euler(90, 90, 90) * kRight, kRight));
    // The offset from the pivot is (1, 0, 0). A quarter turn about up takes it to (0, 0, -1), and
    // adding the pivot back gives (1, 0, -1).
    EXPECT_TRUE(Near(RotateAround({2, 0, 0}, {1, 0, 0}, AngleAxis(90, kUp)), {1, 0, -1}));
}

TEST(Rotation, EulerAnglesReadBackAsZeroTo360) {
    EXPECT_TRUE(Near(EulerAngles(Euler(-10, -90, 30)), {350, 270, 30}, 1e-3f));
    EXPECT_TRUE(Near(EulerAngles(Euler(0, 123, 0)), {0, 123, 0}, 1e-3f));
    // At a pitch of 90 or -90 yaw and roll turn about the same line, and a pitch of 170 has an
    // equal rotation with a smaller pitch. The angles read back may therefore differ from those
    // put in, so the rotations are compared instead.
    for (const Vec3& angles : {Vec3(90, 40, 10), Vec3(-90, 40, 10), Vec3(170, 20, -100)}) {
        EXPECT_LT(Angle(Euler(EulerAngles(Euler(angles))), Euler(angles)), 0.01f);
    }
}

TEST(Rotation, LookAndFromToHitTheirDirectionAlsoInTheAwkwardCases) {
    // Straight up and down leave the sideways axis of a look rotation open, and turning up into
    // down is a half turn about no particular axis.
    for (const Vec3& direction : {Vec3(1, 2, 3), kUp, -kUp, -kForward, kForward}) {
        EXPECT_TRUE(Near(LookRotation(direction) * kForward, Normalized(direction)));
        EXPECT_TRUE(Near(FromToRotation(kUp, direction) * kUp, Normalized(direction)));
    }
    EXPECT_NEAR((LookRotation({1, 2, 3}) * kRight).y, 0, 1e-5f);
    EXPECT_EQ(LookRotation({}), Quat());
    EXPECT_EQ(FromToRotation(kUp, {}), Quat());
}

TEST(Rotation, InterpolationTakesTheShortWayAndClamps) {
    // From 350 to 70 the short way is 80 degrees through zero: a quarter of it gives 370, read
    // back as 10. LerpAngle below does not wrap, so its half way is 390.
    EXPECT_NEAR(EulerAngles(Slerp(Euler(0, 350, 0), Euler(0, 70, 0), 0.25f)).y, 10, 1e-2f);
    EXPECT_NEAR(EulerAngles(Lerp(Euler(0, 350, 0), Euler(0, 70, 0), 0.5f)).y, 30, 1e-2f);
    EXPECT_NEAR(EulerAngles(Lerp(Quat(), Euler(0, 70, 0), 5)).y, 70, 1e-2f);
    EXPECT_NEAR(EulerAngles(RotateTowards(Quat(), Euler(0, 70, 0), 20)).y, 20, 1e-2f);
    EXPECT_FLOAT_EQ(LerpAngle(350, 70, 0.5f), 390);
}

TEST(Math, RoundsHalfToEvenAndSaturates) {
    const std::pair<float, int> cases[] = {
        {0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-2.5f, -2}, {1e20f, INT32_MAX}, {-kInfinity, INT32_MIN}, {NAN, 0}};
    for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundToInt(value), rounded) << value;
}

TEST(Math, BoundsFollowATurnedAndScaledObject) {
    // Scaling makes the box 2 by 2 by 8. The yaw lays its length along x, 0 to 8, and its width
    // along z, 0 to -2; the shift then adds 10 to x.
    const Bounds moved = Bounds{{0, 0, 0}, {1, 1, 4}}.Transformed(Compose({10, 0, 0}, Euler(0, 90, 0), Vec3(2)));
    EXPECT_TRUE(Near(moved.min, {10, 0, -2}));
    EXPECT_TRUE(Near(moved.max, {18, 2, 0}));
}

TEST(Curve, HoldsItsEndsAndNeverOvershoots) {
    Curve curve{{{0, 0}, {1, 1}, {2, 1}, {4, 0}}};
    EXPECT_EQ(curve.Evaluate(-1), 0);
    // Three quarters of the way from 1 at time 2 down to 0 at time 4.
    EXPECT_EQ(curve.Evaluate(3.5f), 0.25f);
    EXPECT_EQ(curve.Evaluate(NAN), 0);
    curve.smooth = true;
    // Straight lines would give 0.9 here, so this shows that smoothing bends the curve; the loop
    // then checks that the bend stays at or below the highest key.
    EXPECT_GT(curve.Evaluate(0.9f), 0.95f);
    for (float time = 0; time < 4; time += 0.05f) EXPECT_LE(curve.Evaluate(time), 1) << time;
    EXPECT_EQ((Gradient{{{0, kBlack}, {2, kWhite}}}.Evaluate(1)), (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST(Color, SurvivesHueSaturationAndValue) {
    for (const Color32 color : {Color32{255, 0, 0}, Color32{10, 200, 90}, Color32{90, 20, 200}, Color32{7, 7, 7}}) {
        EXPECT_EQ(ToColor32(ToColor(ToHsv(ToColor(color)))), color);
    }
    EXPECT_EQ(ToColor32(ToColor(Hsv{1.0f / 3, 1, 1})), (Color32{0, 255, 0}));
}

TEST(Random, RepeatsForASeedAndCoversItsRangeWithoutTheEnd) {
    Random first(7), second(7);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int value = first.Int(-1, 3);
        EXPECT_EQ(second.Int(-1, 3), value);
        seen.insert(value);
    }
    EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1, 2));
    // An empty range gives its start.
    EXPECT_EQ(first.Int(5, 5), 5);
    EXPECT_NE(Random(7).Bits(), Random(8).Bits());
}

TEST(Random, BetweenGivesBothEnds) {
    // Its first draw is the largest that a generator gives.
    constexpr std::uint64_t kLargestFirst = 0x1161223a27132434;
    // Between can return its upper end, while Value stays below 1 even for this draw.
    EXPECT_EQ(Random(kLargestFirst).Between(0, 1), 1);
    EXPECT_EQ(Random(kLargestFirst).Between(2, 5), 5);
    EXPECT_LT(Random(kLargestFirst).Value(), 1);
    Random random(3);
    for (int i = 0; i < 100; ++i) {
        const float value = random.Between(-1, 1);
        EXPECT_GE(value, -1);
        EXPECT_LE(value, 1);
    }
}

}  // namespace
}  // namespace marvek
