/*
 * Checks how a lock's on-screen handle decides whether to show, where it stands on the canvas and
 * how it fades. The distance that counts runs from the camera's aim point to the lock: it sets a
 * status and a target alpha, and the frames then draw the handle's own alpha towards that target.
 * SetUp spawns a gate and takes the handle from its lock, so both are live in each test. A touch
 * goes the other way, from the handle to the lock.
 */
#include "engine/ui/ui_rect.h"
#include "online/doors/doors_test.h"
#include "shell/ui/ui_geometry.h"

namespace marvek {
namespace {

using enum ScreenHandleStatus;

class ScreenHandleTest : public DoorsTest {
protected:
    void SetUp() override {
        DoorsTest::SetUp();
        SpawnGate();
        handle = lock->handleUI;
        // A fatal failure here keeps the test body from running with an empty handle.
        ASSERT_TRUE(handle);
        camera->Owner().SetPosition({-3, 2, 10});
    }

    /// Puts the camera's aim this far from the lock, squared, and lets a frame pass.
    void AimAt(float squareDistance) {
        // The offset lies along x, so AimAt(400) aims 20 m to the side of the lock.
        camera->look_target = lock->Owner().Position() + Vec3(std::sqrt(squareDistance), 0, 0);
        game.Frame();
    }

    Ref<ScreenHandleUI> handle;
};

TEST_F(ScreenHandleTest, ItShowsFaintlyWithinTenMetresOfTheCamerasAimAndFullyWithinTheSquareRootOfTen) {
    struct Case {
        ScreenHandleStatus before;
        float squareDistance;
        ScreenHandleStatus after;
        float goAlpha;
    };
    // The limits are strict on both sides of 10: 9.99 activates and 10.01 makes it faint, while
    // exactly 10 leaves the status and target as they were. Exactly 100 still counts as visible.
    for (const Case& c : {Case{shHidden, 10, shHidden, 0},
                          {shActive, 10, shActive, 1},
                          {shHidden, 10.01f, shVisible, 0.25f},
                          {shActive, 100, shVisible, 0.25f},
                          {shVisible, 9.99f, shActive, 1},
                          {shVisible, 100.01f, shHidden, 0}}) {
        handle->status = c.before;
        handle->goAlpha = c.before == shActive ? 1 : 0;
        // The distance is set by hand and the method called without a frame, so these very numbers
        // are judged.
        handle->SquareCamDistance = c.squareDistance;
        handle->ComputeStatusAndAlpha();
        EXPECT_EQ(handle->status, c.after) << c.squareDistance;
        EXPECT_FLOAT_EQ(handle->goAlpha, c.goAlpha) << c.squareDistance;
    }
}

TEST_F(ScreenHandleTest, ItFollowsTheLockOnTheScreenAndFadesInAsTheCameraComesNear) {
    EXPECT_EQ(handle->Owner().Parent()->Name(), "screenHandles");
    EXPECT_EQ(handle->Owner().Name(), fmt::format("screenHandle{}", handle->Owner().Serial()));
    EXPECT_EQ(handle->labels.at(0)->Text(), "OPEN");

    AimAt(400);
    EXPECT_EQ(handle->status, shHidden);
    EXPECT_FALSE(handle->images.at(0)->touchable) << "out of sight, it lets touches through";

    AimAt(1);
    EXPECT_EQ(handle->status, shActive);
    EXPECT_TRUE(handle->images.at(0)->touchable);
    // Lock and camera stand still, so the place worked out here must be the one the handle takes
    // in the next frame.
    const Vec2 place = CanvasExt::WorldToCanvas(*handle->canvas, lock->Owner().Position(), handle->camera);
    game.Frame();
    EXPECT_LT(Length(handle->rt->AnchoredPosition() - place), 1e-3f);
    EXPECT_EQ(handle->worldRect.position, RectTransformExtensions::GetWorldRect(*handle->rt).position);

    const float early = handle->alpha;
    game.Wait(0.5);
    EXPECT_GT(handle->alpha, early);
    // Each fade closes a share of the remaining gap, so the alpha nears 1 without reaching it:
    // half a second leaves roughly a third of the gap.
    EXPECT_LT(handle->alpha, 1);
    EXPECT_EQ(handle->images.at(0)->color, kWhite.WithAlpha(handle->alpha));
    EXPECT_EQ(handle->labels.at(0)->color, kWhite.WithAlpha(handle->alpha));
    EXPECT_EQ(handle->textBack->color, kBlack.WithAlpha(handle->alpha));

    // A shown handle fades twice in a frame.
    handle->alpha = 0;
    game.Frame();
    const float step = Playtest::kFrameSeconds;
    // With a step s, the first fade gives s and the second s + (1 - s) * s. For s = 0.02 that is
    // 0.0396.
    EXPECT_NEAR(handle->alpha, 1 - (1 - step) * (1 - step), 1e-5f);

    AimAt(50);
    EXPECT_EQ(handle->status, shVisible);
    EXPECT_FLOAT_EQ(handle->goAlpha, 0.25f);
}

TEST_F(ScreenHandleTest, BehindTheCameraItWaitsOffTheCanvas) {
    AimAt(1);
    // The camera moves to the far side of the lock while the aim point is left alone, so the
    // handle's place is what changes.
    camera->Owner().SetPosition({-3, 2, 25});
    game.Frame();
    const Vec2 halfCanvas = handle->canvas->Size() / 2.0f;
    const Vec2 place = handle->rt->AnchoredPosition();
    // Positions are measured from the canvas centre, so passing half its size on one axis is
    // enough to be outside.
    EXPECT_TRUE(std::abs(place.x) > halfCanvas.x || std::abs(place.y) > halfCanvas.y) << place.x << ", " << place.y;
}

TEST_F(ScreenHandleTest, ATouchStartsTheLocksNextRun) {
    handle->OnClick();
    // The click marks the lock as playing at once; the steps are carried out in the next frame.
    EXPECT_TRUE(lock->isPlaying);
    game.Frame();
    EXPECT_EQ(lock->actionPos, 2);
    EXPECT_EQ(handle->labels.at(0)->Text(), "CLOSE");
    EXPECT_EQ(room->reports.size(), 1u);
}

}  // namespace
}  // namespace marvek
