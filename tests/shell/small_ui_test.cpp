#include "engine/device/device.h"
#include "engine/ui/graphics/label.h"
#include "shell/ui/animated_graphics.h"
#include "shell/ui/ui_geometry.h"
#include "stand_ins.h"
#include "support/game_test.h"

namespace marvek {
namespace {

class SmallUiTest : public GameTest {
protected:
    SmallUiTest() : GameTest({.width = 640, .height = 360}) {}

    /// Half a pixel to a unit.
    Object& OnCanvas(std::string_view children) {
        // The doubled braces are literal ones for fmt. The frame that follows lets the new canvas
        // settle before a test measures it.
        Object& canvas = Spawn(fmt::format(R"({{"template": "Shell/Canvas", "children": [{}]}})", children));
        game.Frame();
        return canvas;
    }
};

TEST_F(SmallUiTest, WorldPointsLandOnTheCanvasFromItsCentre) {
    const Canvas& canvas = *OnCanvas("").Get<Canvas>();
    // Without a main camera there is nothing to project with, and the result is zero.
    EXPECT_EQ(CanvasExt::WorldToCanvas(canvas, {1, 2, 3}), Vec2());
    const Camera& camera = *Spawn(R"({"tag": "MainCamera", "components": {"Camera": {}}})").Get<Camera>();
    // The view's top left corner: the 640 by 360 screen is 1280 by 720 units, so from the centre
    // it lies at (-640, 360).
    EXPECT_TRUE(
        Near(Vec3(CanvasExt::WorldToCanvas(canvas, camera.ViewportToWorld({0, 1, 5})), 0), {-640, 360, 0}, 0.1f));
}

TEST_F(SmallUiTest, RectanglesThatOnlyTouchDoNotOverlap) {
    using namespace RectTransformExtensions;
    Object& canvas = OnCanvas(R"({"components": {"UiRect": {"size": [100, 40]}}},
                                 {"components": {"UiRect": {"size": [100, 40], "position": [100, 0]}}})");
    UiRect& a = RectOf(canvas.Child(0));
    UiRect& b = RectOf(canvas.Child(1));
    // In pixels: 100 by 40 units make 50 by 20, centred on (320, 180), so the corner is at (295,
    // 170). The other rectangle begins at 345, just where this one ends.
    EXPECT_EQ(GetWorldRect(a), (Rect{{295, 170}, {50, 20}}));
    EXPECT_EQ(WorldRect(a), GetWorldRect(a));
    EXPECT_FALSE(Overlaps(a, b));
    // One unit nearer on both axes gives an overlap of half a pixel each way.
    b.SetAnchoredPosition({99, 39});
    EXPECT_TRUE(Overlaps(a, b));
}

TEST_F(SmallUiTest, AFlipBookLoopsOrHoldsAndAnEmptyOneDoesNothing) {
    const std::string picture = Resources::Get().Open("UI/Icons/star", ".png")->bytes;
    for (int i = 0; i < 4; ++i) AddFile(fmt::format("Book/{}.png", i), picture);
    Object& canvas = OnCanvas(R"(
        {"components": {"UiImage": {}, "AnimatedSprite": {"location": "Book", "frameSeconds": 0.1, "loop": true}}},
        {"components": {"UiImage": {}, "AnimatedSprite": {"location": "Book", "frameSeconds": 0.1}}},
        {"components": {"UiImage": {}, "AnimatedSprite": {"location": "Book", "frameSeconds": 0}}},
        {"components": {"UiImage": {}, "AnimatedSprite": {"location": "Nowhere", "loop": true}}})");
    game.Wait(0.45);
    // At 0.45 s the fifth frame is due: the looping book of four is back at its first picture, the
    // other holds its last. A frame time of zero shows no picture at all, and the book without
    // pictures just has to run without failing.
    EXPECT_EQ(canvas.Child(0).Get<UiImage>()->sprite->name, "0");
    EXPECT_EQ(canvas.Child(1).Get<UiImage>()->sprite->name, "3");
    EXPECT_FALSE(canvas.Child(2).Get<UiImage>()->sprite);
}

TEST_F(SmallUiTest, ATitleRisesAndFadesPastItsBorder) {
    const Label& title = *OnCanvas(R"({"components": {
        "UiRect": {"size": [10, 10], "position": [0, -200]}, "Label": {"color": "#FF0000"}, "TitleLabel": {}}})")
                              .GetInChildren<Label>();
    game.Wait(3.2);
    // Still opaque after 3.2 s; at 4.32 s it is half faded, with the tolerance allowing for frame
    // steps.
    EXPECT_EQ(title.color, (Color{1, 0, 0, 1}));
    game.Wait(1.12);
    EXPECT_NEAR(title.color.a, 0.5f, 0.02f);
}

TEST_F(SmallUiTest, ADragTurnsTheCameraButNotInARoom) {
    const StandIn& garage = *Spawn(R"({"name": "garage", "components": {"StandIn": {}}})").Get<StandIn>();
    OnCanvas(R"({"name": "Surface", "components": {"UiImage": {}, "CamRotatorEventHandler": {}}})");
    game.Run(R"(
        set CamRotatorEventHandler.cam "/garage"
        set CamRotatorEventHandler._g "/garage"
        drag Surface 60 -30
        set StandIn.page 39
        drag Surface 60 0
    )");
    // With page 39 set, the second drag must not arrive: added up, it would make x 120, and taken
    // by itself it would make y 0.
    EXPECT_TRUE(Near(Vec3(garage.moved, 0), {60, -30, 0}, 0.01f));
}

TEST_F(SmallUiTest, ButtonsAndPicturesDoTheirSmallJobs) {
    OnCanvas(R"({"name": "Logo", "components": {
        "UiPicture": {"texture": "UI/Shapes/Sheen"}, "AspectFitter": {}, "AutoAspectRatio": {},
        "UrlButton": {"url": "https://a.example"}, "ButtonAction": {"action": [{"target": ".:UrlButton", "method": "OnClick"}]}}})");
    // The click passes through two components of one object: ButtonAction calls OnClick on the
    // UrlButton beside it, and the device object lists the address that was opened.
    game.Run(R"(
        call AutoAspectRatio.UpdateAspectRatio 0
        expect AspectFitter.ratio == 0.5
        call ButtonAction.OnClick
    )");
    EXPECT_THAT(Device::Get().openedAddresses, testing::ElementsAre("https://a.example"));
}

}  // namespace
}  // namespace marvek
