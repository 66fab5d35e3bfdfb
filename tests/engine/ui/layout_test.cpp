/*
 * Checks where the layout puts things, in screen pixels counted from the lower left corner. Most
 * tests build a tree from JSON, compare boxes, then change a size, parent or order and compare
 * again, often without a frame in between, so the boxes must be up to date when asked for. Changes
 * of text are given a frame first. The later tests cover the checker that reports visible layout
 * problems, and SpreadApart, which returns one move per rectangle for the caller to add.
 */
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/fitters.h"
#include "engine/ui/placement.h"
#include "support/screen_check.h"
#include "ui_test.h"

namespace marvek {
namespace {

using testing::HasSubstr;
using testing::UnorderedElementsAre;

class UiLayout : public UiTest {};

class UiOnAWideScreen : public UiTest {
protected:
    // The height is 1.5 times the 720 units of the design, so one unit is 1.5 pixels in this
    // fixture.
    UiOnAWideScreen() : UiTest({.width = 2340, .height = 1080}) {}
};

TEST_F(UiOnAWideScreen, AnchorsFollowTheEdgesAndUnitsAreScaled) {
    Show(R"({"name": "Page", "children": [
        {"name": "Corner", "components": {"UiRect": {"anchor": "TopRight", "margin": 20, "size": [100, 40]}}},
        {"name": "Bar", "components": {"UiRect": {"anchor": "BottomEdge", "margin": [10, 0], "size": [0, 60]}}},
        {"name": "Middle", "components": {"UiRect": {"size": [200, 100], "position": [100, 0]}}}]})");
    EXPECT_TRUE(IsAt("Page", 0, 0, 2340, 1080));
    // Margin 20 is 30 pixels and the size is 150 by 60, so x = 2340 - 30 - 150 = 2160 and y = 1080
    // - 30 - 60 = 990.
    EXPECT_TRUE(IsAt("Corner", 2160, 990, 150, 60));
    EXPECT_TRUE(IsAt("Bar", 15, 0, 2310, 90));
    // The position moves the centre by 150 pixels to 1320, and half the width of 300 goes off
    // again: 1170.
    EXPECT_TRUE(IsAt("Middle", 1170, 465, 300, 150));

    // The second pair holds the right and top margins: 200 units take 300 pixels off the right
    // side, and Corner follows its parent's edge from 2160 to 1860.
    Find<UiRect>("Page")->SetMargin({{}, {200, 0}});
    EXPECT_TRUE(IsAt("Corner", 1860, 990, 150, 60));
}

TEST_F(UiLayout, TheObjectsPoseTakesPart) {
    Show(R"({"name": "Box", "components": {"UiRect": {"anchor": "BottomLeft", "size": [400, 400]}}, "children": [
                {"name": "Item", "components": {"UiRect": {"anchor": "TopRight", "size": [100, 40]}}}]},
            {"name": "Other", "components": {"UiRect": {"anchor": "Right", "size": [200, 200]}}})");
    Object& item = *Find("Item");
    item.SetPosition({300, 350, 0});
    // The object's position is that of its pivot, here the upper right corner. Seen from the Box
    // corner at (400, 400), the point (300, 350) is (-100, -50).
    EXPECT_EQ(RectOf(item).AnchoredPosition(), Vec2(-100, -50));
    Find<UiRect>("Box")->SetSize({500, 400});
    // The offset from the anchor is kept, not the position: the Box edge moves to 500, so Item's
    // right edge goes to 400 and its left to 300.
    EXPECT_TRUE(IsAt("Item", 300, 310, 100, 40));

    Instantiate(item, item.Parent())->SetName("Copy");
    EXPECT_TRUE(IsAt("Copy", 300, 310, 100, 40));
    Find("Copy")->SetParent(Find("Other"), Keep::WorldPose);
    EXPECT_TRUE(IsAt("Copy", 300, 310, 100, 40));
    item.SetParent(Find("Other"), Keep::LocalPose);
    // Keeping the local pose keeps the offset. Other's upper right corner is (1280, 460), so
    // Item's corner lands on (1180, 410) and its box starts at (1080, 370).
    EXPECT_TRUE(IsAt("Item", 1080, 370, 100, 40));

    item.SetLocalEulerAngles({0, 0, 90});
    item.SetLocalScale(Vec3(2));
    // Scale and turn go about the pivot at (1180, 410). The 100 by 40 box becomes 200 by 80, and
    // the quarter turn leaves it 80 wide and 200 high, hanging below the pivot and to its right.
    EXPECT_TRUE(IsAt("Item", 1180, 210, 80, 200));
    EXPECT_LT(Distance(*RectOf(item).ScreenToLocal(RectOf(item).ScreenCorners()[0]), Vec2(-100, -40)), 0.01f);
}

TEST_F(UiLayout, AColumnFollowsItsChildrenAndTheirText) {
    Show(R"({"name": "List", "components": {"UiRect": {"anchor": "TopLeft", "size": [220, 0]},
             "ColumnLayout": {"padding": 10, "spacing": 5}, "SizeFitter": {"height": true}}, "children": [
        {"name": "A", "components": {"UiRect": {"size": [0, 30]}}},
        {"name": "B", "components": {"UiRect": {"size": [50, 40]}}},
        {"name": "Text", "active": false, "components": {"Label": {"text": "short"}}}]})");
    // Padding, children and spacing add up to 10 + 30 + 5 + 40 + 10 = 95, hung from the top at
    // 720. The inactive Text takes neither room nor spacing.
    EXPECT_TRUE(IsAt("List", 0, 625, 220, 95));
    // A width of 0 lets the column stretch A to 220 - 2 * 10 = 200, while B keeps its own 50.
    EXPECT_TRUE(IsAt("A", 10, 680, 200, 30));
    Find("B")->SetSiblingIndex(0);
    EXPECT_TRUE(IsAt("B", 10, 670, 50, 40));
    DestroyNow(Find("B"));
    EXPECT_TRUE(IsAt("List", 0, 670, 220, 50));
    Find("A")->SetParent(Find("Canvas"));
    // With no active child left, the two paddings remain.
    EXPECT_TRUE(IsAt("List", 0, 700, 220, 20));

    // Reached through its parent, because Find skips inactive objects.
    Find("List")->FindChild("Text")->SetActive(true);
    game.Frame();
    const float oneLine = Find<UiRect>("Text")->Size().y;
    Find<Label>("Text")->SetText("a text that needs three lines in this narrow list");
    game.Frame();
    EXPECT_NEAR(Find<UiRect>("List")->Size().y, 20 + 3 * oneLine, 3);
}

TEST_F(UiLayout, RowsShareTheirRoomAndGridsWrap) {
    Show(
        R"({"name": "Row", "components": {"UiRect": {"anchor": "BottomLeft", "size": [420, 50]}, "RowLayout": {"spacing": 10}},
             "children": [{"name": "Fixed", "components": {"UiRect": {"size": [100, 0]}}},
                          {"name": "Free", "components": {"UiRect": {"size": [9, 9]}, "LayoutItem": {"ignore": true}}},
                          {"name": "One", "components": {"LayoutItem": {"grow": 1}}},
                          {"name": "Two", "components": {"LayoutItem": {"grow": 2}}}]},
            {"name": "Grid", "components": {"UiRect": {"anchor": "TopLeft", "size": [250, 0]}, "SizeFitter": {"height": true},
             "GridLayout": {"cell": [100, 40], "spacing": [10, 20], "stretch": true}}, "children": [
                {"components": {"UiRect": {}}}, {"components": {"UiRect": {}}}, {"name": "Third", "components": {"UiRect": {}}}]})");
    // Fixed and two gaps leave 420 - 100 - 20 = 300, shared 1 to 2 as 100 and 200. Free is
    // ignored, so it takes no gap either.
    EXPECT_TRUE(IsAt("One", 110, 0, 100, 50));
    EXPECT_TRUE(IsAt("Two", 220, 0, 200, 50));
    // Two cells and a gap need 210 of the 250 units and three would need 320, so the third wraps.
    // Stretching makes each cell (250 - 10) / 2 = 120 wide, and two rows are 40 + 20 + 40 = 100
    // high.
    EXPECT_TRUE(IsAt("Grid", 0, 620, 250, 100));
    EXPECT_TRUE(IsAt("Third", 0, 620, 120, 40));
}

TEST_F(UiLayout, FittersKeepProportionsAndActTheMomentTheyAreOn) {
    Show(R"({"name": "Frame", "components": {"UiRect": {"anchor": "BottomLeft", "size": [200, 200]}}, "children": [
                {"name": "Photo", "components": {"AspectFitter": {"ratio": 2}}}]},
            {"name": "Text", "components": {"Label": {"text": "Жигули"}, "SizeFitter": {"width": true, "enabled": false}}})");
    // The largest 2:1 box inside the frame, centred: the width limits it here, and the height does
    // once the frame is 50 high.
    EXPECT_TRUE(IsAt("Photo", 0, 50, 200, 100));
    Find<UiRect>("Frame")->SetSize({200, 50});
    EXPECT_TRUE(IsAt("Photo", 50, 0, 100, 50));
    Find<AspectFitter>("Photo")->SetRatio(8);
    EXPECT_TRUE(IsAt("Photo", 0, 12.5f, 200, 25));

    // On and off again before any frame, so the width is right only if enabling the fitter acts at
    // once.
    Find<SizeFitter>("Text")->SetEnabled(true);
    Find<SizeFitter>("Text")->SetEnabled(false);
    game.Frame();
    EXPECT_EQ(Find<UiRect>("Text")->Size().x, Find<Label>("Text")->PreferredWidth());
    // A width of exactly the preferred size must not wrap the last word through rounding.
    EXPECT_EQ(Find<Label>("Text")->Layout().lines.size(), 1u);
}

TEST_F(UiLayout, TheScreenCheckFindsWhatAPlayerWouldSee) {
    Object& canvas = Show(R"(
        {"name": "Long", "components": {"UiRect": {"anchor": "Top", "size": [100, 30]}, "Label": {"text": "far too many words"}}},
        {"name": "Split", "components": {"UiRect": {"anchor": "Left", "size": [100, 90]}, "Label": {"text": "Автомобильный"}}},
        {"name": "Fits", "components": {"UiRect": {"anchor": "Right", "size": [100, 30]}, "Label": {"text": "far too many words", "bestFit": true}}},
        {"name": "Out", "components": {"UiRect": {"anchor": "BottomLeft", "size": [80, 40], "position": [-9, 0]}, "UiImage": {}, "Button": {}}},
        {"name": "A", "components": {"UiRect": {"size": [80, 40]}, "UiImage": {}, "Button": {}}},
        {"name": "B", "components": {"UiRect": {"size": [80, 40], "position": [70, 0]}, "UiImage": {}, "Button": {}}},
        {"name": "Parked", "components": {"UiRect": {"position": [-2000, -2000]}}, "children": [{"components": {"Button": {}}}]},
        {"name": "Modal", "active": false, "components": {"UiImage": {}}})");
    // Split has height to spare, but its single word is wider than the box. Out sticks out by 9
    // units, while Parked is wholly off screen and is not reported. A and B are 80 wide with
    // centres 70 apart, so they share 10 units.
    EXPECT_THAT(ScreenProblems(canvas),
                UnorderedElementsAre(HasSubstr("Long has no room"), HasSubstr("Split has no room"),
                                     HasSubstr("Out is off screen"), "Canvas/A overlaps Canvas/B"));
    canvas.FindChild("Modal")->SetActive(true);
    // Modal is the last sibling and fills the canvas, so it lies over both buttons, and one
    // problem fewer is reported.
    EXPECT_EQ(ScreenProblems(canvas).size(), 3u);
}

/// No two of them, grown by half the gap, share any area.
testing::AssertionResult AreApart(const std::vector<Rect>& rects, float gap) {
    for (std::size_t i = 0; i < rects.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            const Vec2 low = glm::max(rects[i].position, rects[j].position);
            const Vec2 shared = glm::min(rects[i].Max(), rects[j].Max()) - low;
            // A negative share is the distance between the two, and being far enough apart on one
            // axis suffices. With a gap of 6, a distance of 6 gives -6 and passes, while 5 gives
            // -5 and fails if the other axis is close too. The small allowance forgives rounding.
            if (shared.x > -gap + 1e-3f && shared.y > -gap + 1e-3f) {
                return testing::AssertionFailure() << i << " and " << j << " are too close";
            }
        }
    }
    return testing::AssertionSuccess();
}

// Works on its own copy of the rectangles and needs at least as many moves as there are
// rectangles.
std::vector<Rect> Moved(std::vector<Rect> rects, const std::vector<Vec2>& moves) {
    for (std::size_t i = 0; i < rects.size(); ++i) rects[i].position += moves[i];
    return rects;
}

TEST(SpreadApart, TheLaterMakesWayTheShorterWayAndNoFurther) {
    const Rect screen{{0, 0}, {1000, 1000}};
    const std::vector<Rect> pair{{{100, 100}, {100, 40}}, {{180, 105}, {100, 40}}};
    const std::vector<Vec2> moves = SpreadApart(pair, {}, screen, 10);
    // To clear the first by 10, the second can go right by 210 - 180 = 30 or up by 150 - 105 = 45,
    // and the shorter way wins.
    EXPECT_EQ(moves, (std::vector<Vec2>{{0, 0}, {30, 0}}));
    // A second run over the result moves nothing, so repeated calls do not make things drift.
    EXPECT_EQ(SpreadApart(Moved(pair, moves), {}, screen, 10), (std::vector<Vec2>{{}, {}}));

    // A panel stands still, and the screen's edge holds one that the panel pushes towards it.
    const Rect panel{{0, 0}, {300, 300}};
    const std::vector<Rect> crowd{{{260, 200}, {100, 100}}, {{-50, 500}, {100, 100}}};
    const std::vector<Rect> placed = Moved(crowd, SpreadApart(crowd, std::span(&panel, 1), screen, 10));
    // Right of the panel is 310 - 260 = 50 away and above it is 110, so it goes right.
    EXPECT_EQ(placed[0].position, Vec2(310, 200));
    // Brought back just to the edge: the gap is kept between rectangles, not towards the screen's
    // border.
    EXPECT_EQ(placed[1].position, Vec2(0, 500));
}

TEST(SpreadApart, ACrowdSpreadsOutInsideTheScreenAndAroundPanels) {
    const Rect screen{{0, 0}, {2560, 1080}};
    std::vector<Rect> cluster;
    for (int i = 0; i < 14; ++i) {
        // The offsets repeat after 15 steps, so the 14 rectangles overlap heavily but no two
        // coincide.
        cluster.push_back(
            {{600 + 9.0f * static_cast<float>(i % 5), 300 + 7.0f * static_cast<float>(i % 3)}, {90, 110}});
    }
    // The first panel spans the full height and cuts the screen in two; the second takes a corner
    // near the cluster.
    const std::vector<Rect> panels{{{1500, 0}, {420, 1080}}, {{0, 0}, {500, 250}}};
    const struct {
        std::vector<Rect> crowd, panels;
    } cases[] = {{std::vector<Rect>(12, Rect{{1200, 500}, {60, 40}}), {}}, {cluster, panels}, {cluster, {}}};
    for (const auto& [crowd, fixed] : cases) {
        const std::vector<Rect> placed = Moved(crowd, SpreadApart(crowd, fixed, screen, 6));
        std::vector<Rect> all = placed;
        // The panels join the check at their original places, so the gap must hold towards them as
        // well.
        all.insert(all.end(), fixed.begin(), fixed.end());
        EXPECT_TRUE(AreApart(all, 6)) << crowd.size() << " with " << fixed.size() << " panels";
        // The intersection equals the rectangle only if no part of it lies off the screen.
        for (const Rect& rect : placed) EXPECT_EQ(Intersection(rect, screen), rect);
    }
}

}  // namespace
}  // namespace marvek
