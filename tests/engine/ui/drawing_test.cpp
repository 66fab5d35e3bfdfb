/*
 * Draws small user interfaces and judges them by the pixels of a screenshot. A test describes its
 * objects in JSON, takes a shot of the game, and looks up colours at places given relative to an
 * object's own box, so it need not know where the layout put it. Text is tested on several screen
 * sizes by a parameterized fixture, and touches are tested against the picture's own transparency.
 */
#include "engine/render/graphics.h"
#include "engine/ui/graphics/label.h"
#include "support/pixels.h"
#include "ui_test.h"

namespace marvek {
namespace {

class UiDrawing : public UiTest {
protected:
    explicit UiDrawing(int width = 320, int height = 180) : UiTest({.width = width, .height = height}) {}

    /// At a place 0..1 across the named object.
    static Color32 PixelOn(const Bitmap& screen, std::string_view name, const Vec2& place = Vec2(0.5f)) {
        const Rect box = Find<UiRect>(name)->ScreenRect();
        const Vec2 pixel = box.position + box.size * place;
        return screen.Get(FloorToInt(pixel.x), FloorToInt(pixel.y));
    }
};

TEST_F(UiDrawing, OrderTintsClippingAndFillsShowInOneDrawCall) {
    Show(
        R"({"name": "Back", "components": {"UiImage": {"color": "#000000"}, "GridLayout": {"cell": [200, 200]}}, "children": [
        {"name": "Stack", "components": {"UiRect": {}}, "children": [
            {"name": "Under", "children": [{"components": {"UiImage": {"color": "#FF0000"}}}]},
            {"components": {"UiImage": {"color": "#00FF00"}}}]},
        {"name": "Faded", "components": {"UiGroup": {"alpha": 0.5}}, "children": [{"components": {"UiImage": {}}}]},
        {"name": "Key", "components": {"Button": {"pressedTint": "#0000FF"}, "UiImage": {}}},
        {"name": "Clock", "components": {"UiImage": {"fill": "Clockwise", "fillAmount": 0.3}}},
        {"name": "Gauge", "components": {"UiImage": {"fill": "Upward", "fillAmount": 0.3}}},
        {"components": {"Label": {"text": "Ока"}, "Outline": {}}},
        {"components": {"UiClip": {}}, "children": [
            {"name": "Wide", "components": {"UiRect": {"anchor": "Left", "size": [400, 100]}, "UiImage": {}}}]}]})");
    game.Run("press Key");
    const Bitmap screen = game.Shot();
    // Children are drawn depth first, so green, the later sibling of Under, covers the red image
    // inside Under.
    EXPECT_TRUE(IsColor(PixelOn(screen, "Stack"), "#00FF00"));
    // White at half alpha over the black Back: 255 * 0.5 is about 128, or 80 in hex.
    EXPECT_TRUE(IsColor(PixelOn(screen, "Faded"), "#808080"));
    EXPECT_TRUE(IsColor(PixelOn(screen, "Key"), "#0000FF"));
    // A clockwise fill of 0.3 covers 108 degrees from the top. Seen from the centre, (0.9, 0.45)
    // lies at about 97 degrees and is lit, while (0.9, 0.2) lies at about 127 and is not. Wide is
    // 400 units in a clip of 200: 0.45 is unit 180, inside, and 0.55 is unit 220, cut off.
    const std::tuple<const char*, Vec2, bool> kLit[] = {{"Clock", {0.9f, 0.9f}, true},  {"Clock", {0.9f, 0.45f}, true},
                                                        {"Clock", {0.9f, 0.2f}, false}, {"Clock", {0.1f, 0.9f}, false},
                                                        {"Gauge", {0.5f, 0.25f}, true}, {"Gauge", {0.5f, 0.35f}, false},
                                                        {"Wide", {0.45f, 0.5f}, true},  {"Wide", {0.55f, 0.5f}, false}};
    for (const auto& [name, place, lit] : kLit) {
        EXPECT_TRUE(IsColor(PixelOn(screen, name, place), lit ? "#FFFFFF" : "#000000")) << name << " " << place.y;
    }
    // Tints, fills, clipping and outlined text must all share one batch; a feature that needs its
    // own state would raise the count.
    EXPECT_EQ(Graphics::Get().Stats().drawCalls, 1);

    // Moving Under behind its sibling moves its whole subtree, so its red child is now on top.
    Find("Under")->SetSiblingIndex(1);
    EXPECT_TRUE(IsColor(PixelOn(game.Shot(), "Stack"), "#FF0000"));
}

TEST_F(UiDrawing, AMaterialHoldsOnlyForItsOwnImage) {
    AddFile("Red.material.json", R"({"shader": "Flat", "_Color": "#FF0000"})");
    Show(R"({"name": "Own", "components": {"UiImage": {"material": "Red"}}},
            {"name": "Plain", "components": {"UiRect": {"anchor": "Left", "size": [99, 99]}, "UiPicture": {}}})");
    const Bitmap screen = game.Shot();
    EXPECT_TRUE(IsColor(PixelOn(screen, "Own"), "#FF0000"));
    // Plain is drawn right after Own, so a material that stayed set would turn it red.
    EXPECT_TRUE(IsColor(PixelOn(screen, "Plain"), "#FFFFFF"));
}

TEST_F(UiDrawing, ATouchPassesThroughTheClearPartOfASprite) {
    Bitmap halves(8, 4);
    // Fills columns 0 to 3 of all four rows, the left half of the picture.
    for (int i = 0; i < 16; ++i) halves.Set(i % 4, i / 4, {255, 255, 255, 255});
    AddFile("Half.png", halves.EncodePng());
    Show(R"({"name": "Shape", "components": {"UiRect": {"anchor": "BottomLeft", "size": [400, 400]},
             "UiImage": {"sprite": "Half", "keepAspect": true, "alphaThreshold": 0.95}}})");
    // The screen has a quarter pixel per unit, so the box is 100 pixels square and the 2:1 sprite
    // fills x 0 to 100, y 25 to 75. Pixel (20, 25) is on the opaque half, (80, 25) on the clear
    // one, and y 75 is just past the top.
    EXPECT_TRUE(Ui::IsOver({20, 25}));
    EXPECT_FALSE(Ui::IsOver({80, 25}));
    EXPECT_FALSE(Ui::IsOver({20, 75}));
}

class UiText : public UiDrawing, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    // GetParam is static, so it can be used here before the parameter base is constructed.
    UiText() : UiDrawing(GetParam().first, GetParam().second) {}
};

TEST_P(UiText, IsCrispInBothAlphabets) {
    Show(R"({"components": {"UiImage": {"color": "#000000"}}},
            {"name": "Text", "components": {"UiRect": {"size": [300, 60]}, "Label": {"text": "HIL ШПГ", "size": 40}}})");
    const Bitmap screen = game.Shot();

    // Across the upright strokes, an edge goes from dark to bright within one pixel at any size of the screen.
    const Label& label = *Find<Label>("Text");
    const Rect box = label.Area().ScreenBox(label.DrawnRect());
    // At 38% of the height the row misses the crossbar of H, the feet of L and Ш, and the tops of
    // П and Г, so it meets upright strokes alone.
    const int y = RoundToInt(box.position.y + box.size.y * 0.38f);
    int strokes = 0, grey = 0, widestEdge = 0;
    for (int x = FloorToInt(box.position.x); x < box.Max().x; ++x) {
        const int level = Brightness(screen.Get(x, y));
        // Counts the current run of in-between pixels. Levels 0, 120, 255, 255, 90, 0 make one
        // stroke with edges one pixel wide.
        grey = level > 25 && level < 230 ? grey + 1 : 0;
        widestEdge = std::max(widestEdge, grey);
        strokes += level >= 230 && Brightness(screen.Get(x - 1, y)) < 230;
    }
    EXPECT_EQ(strokes, 10);
    EXPECT_LE(widestEdge, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, UiText,
                         testing::Values(std::pair(1024, 768), std::pair(1280, 720), std::pair(2340, 1080)));

}  // namespace
}  // namespace marvek
