/*
 * Fills a draw list with rectangles, sprites and text, has it painted over a black screen, and
 * compares single pixels. Draw does this for all the tests: it records the commands first,
 * registers the fixture as a screen pass, and takes a shot, during which Paint flushes the list.
 * Pixel rows count from the bottom. Sharp text is tried at several screen sizes, and the overlay,
 * which counts from the top, comes last.
 */
#include "engine/render/flat/draw_list.h"

#include "engine/assets/bitmap.h"
#include "engine/device/display.h"
#include "engine/render/flat/atlases.h"
#include "engine/render/flat/overlay.h"
#include "engine/render/graphics.h"
#include "engine/scene/describe.h"
#include "support/game_test.h"

namespace marvek {
namespace {

// These are bytes, for exact comparison with pixels. The list itself takes kWhite and other float
// colours, hence the calls of ToColor.
constexpr Color32 kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kPaper{255, 255, 255}, kInk{0, 0, 0};

/// Draws on a black screen.
class DrawListTest : public GameTest, private ScreenPass {
protected:
    explicit DrawListTest(int width = 320, int height = 240) : GameTest({.width = width, .height = height}) {}

    Bitmap Draw(const std::function<void(DrawList&)>& fill) {
        // Covers whatever the cameras drew, so that the tests start from plain black.
        list_.AddRect({{0, 0}, ScreenSize()}, kBlack);
        fill(list_);
        Graphics::Get().AddScreenPass(*this, ScreenOrder::kInterface);
        Bitmap screen = game.Shot();
        // The pass is registered for this one shot, so a later Draw does not paint twice and the
        // fixture is not left behind in Graphics.
        Graphics::Get().RemoveScreenPass(*this);
        return screen;
    }

private:
    void Paint(ScreenPainter& painter) override { list_.Flush(painter); }

    DrawList list_;
};

Bitmap Painted(int side, const std::function<Color32(int, int)>& colorAt) {
    Bitmap picture(side, side);
    for (int i = 0; i < side * side; ++i) picture.Set(i % side, i / side, colorAt(i % side, i / side));
    return picture;
}

Mat4 Scaled(float scale) {
    return Compose({}, {}, Vec3(scale));
}

TEST_F(DrawListTest, PanelsIconsAndTextWithClipsAreOneDrawCallInOrder) {
    const Sprite icon(Painted(32, [](int, int y) { return y < 16 ? kRed : kGreen; }));
    Draw([](DrawList&) {});
    // The count for the black rectangle alone. All that the next picture adds must join that same
    // draw call, so the number has to stay the same.
    const int empty = Graphics::Get().Stats().drawCalls;
    const Bitmap screen = Draw([&](DrawList& list) {
        for (float y = 0; y < 240; y += 24) {
            // Rows are 24 high but clipped to 18, and 200 wide out of 320. That is why pixel 199
            // is blue and 200 black, and why row 18 is black although the icon reaches up to 24.
            list.SetClip(Rect{{0, y}, {200, 18}});
            list.AddRect({{0, y}, {320, 24}}, ToColor(kBlue));
            list.AddSprite(&icon, {{10, y}, {24, 24}});
            list.AddRect({{22, y}, {20, 24}}, kWhite.WithAlpha(0.5f));
            list.AddText(LayOutText("Гараж garage", {}, {200, 20}), {50, y}, kWhite);
        }
    });
    EXPECT_EQ(Graphics::Get().Stats().drawCalls, empty);
    EXPECT_EQ(screen.Get(10, 8), kRed);
    EXPECT_EQ(screen.Get(10, 16), kGreen) << "a clipped sprite is cut, not squeezed";
    EXPECT_EQ(screen.Get(10, 18), kInk);
    EXPECT_EQ(screen.Get(199, 8), kBlue);
    EXPECT_EQ(screen.Get(200, 8), kInk);
    // Half-transparent white over the red of the icon gives a green of 128. Drawn in another
    // order, it would not.
    EXPECT_NEAR(screen.Get(25, 8).g, 128, 1);
}

TEST_F(DrawListTest, ASlicedSpriteKeepsItsBorder) {
    const auto framed = [](int x, int y) { return std::min({x, y, 31 - x, 31 - y}) < 6 ? kRed : kGreen; };
    AddFile("Panel.png", Painted(32, framed).EncodePng());
    AddFile("Panel.sprite.json", R"({"border": [5, 5, 5, 5], "density": 2})");
    const Bitmap screen = Draw([](DrawList& list) {
        // Density 2 halves the border in list units and this scale doubles it again, so the frame
        // keeps its own pixel size. The panel covers x 20 to 219.
        list.SetTransform(Scaled(2));
        list.AddSliced(Load<Sprite>("Panel").get(), {{10, 10}, {100, 50}});
    });
    for (const int x : {20, 25, 214, 219}) EXPECT_EQ(screen.Get(x, 70), kRed) << x;
    for (const int x : {26, 120, 213}) EXPECT_EQ(screen.Get(x, 70), kGreen) << x;

    AddFile("Broken.png", Bitmap(8, 8).EncodePng());
    // Two borders of 5 do not fit into 8 pixels, so loading must fail.
    AddFile("Broken.sprite.json", R"({"border": [5, 0, 5, 0]})");
    EXPECT_THROW(Load<Sprite>("Broken"), DataError);
}

TEST_F(DrawListTest, WhiteOnWhiteShowsNoFringeAtAnyScale) {
    for (const int side : {16, 200, 700}) {
        const Sprite disc(Painted(side, [=](int x, int y) {
            // What surrounds the disc is transparent black. Filtering mixes it into the edge, and
            // unless colour and opacity are handled together it shows as a dark rim on white.
            return Distance(Vec2(x, y), Vec2(side / 2)) < side / 3 ? kPaper : Color32{0, 0, 0, 0};
        }));
        const Bitmap screen = Draw([&](DrawList& list) {
            list.AddRect({{0, 0}, {320, 240}}, kWhite);
            // Drawn at 37 pixels, the smallest disc is enlarged and the two others shrunk, which
            // takes different paths through filtering.
            list.AddSprite(&disc, {{5, 5}, {37, 37}});
        });
        EXPECT_GE(std::ranges::min(screen.Pixels(), {}, &Color32::g).g, 253) << side;
    }
}

TEST_F(DrawListTest, AMaterialOfItsOwnGetsTheSpriteAndEndsWithTheNext) {
    const Sprite red(Bitmap(4, 4, kRed));
    const Asset<Material> glow = Material::Create("Flat");
    glow->state.blend = Blend::Additive;
    const Bitmap screen = Draw([&](DrawList& list) {
        list.AddRect({{0, 0}, {40, 20}}, ToColor(kBlue));
        list.SetMaterial(glow);
        // The material has no texture of its own and must get the sprite's. Adding red to blue
        // gives magenta; after the reset the same sprite covers what is below.
        list.AddSprite(&red, {{0, 0}, {20, 20}});
        list.SetMaterial(nullptr);
        list.AddSprite(&red, {{20, 0}, {20, 20}});
    });
    EXPECT_EQ(screen.Get(10, 10), (Color32{255, 0, 255}));
    EXPECT_EQ(screen.Get(30, 10), kRed);
}

TEST_F(DrawListTest, TextSurvivesTheAtlasFillingUpInMidFrame) {
    const TextLayout text = LayOutText("Привет ♥", {.size = 20}, {200, 40});
    const auto write = [&](DrawList& list, float y) { list.AddText(text, {10, y}, kWhite); };
    const Bitmap expected = Draw([&](DrawList& list) { write(list, 10), write(list, 100); });

    const Bitmap screen = Draw([&](DrawList& list) {
        write(list, 10);
        // Holds on to the page in use, which the loop compares with the current one to see when a
        // new page has been started.
        const Asset<Texture> first = Atlases::Get().ScreenPage();
        for (float size = 150; Atlases::Get().ScreenPage() == first; ++size) {
            // Growing the size by one each time asks for new glyphs, where a repeated size could
            // reuse old ones. At x 1000 they are off the screen, so the picture shows no trace of
            // them.
            list.AddText(LayOutText("ЖШЩЮ", {.size = size, .wrap = false}, {}), {1000, 0}, kWhite);
        }
        // The first line still refers to the old page and this one needs its glyphs afresh, yet
        // both must look as if nothing had happened.
        write(list, 100);
    });
    // Makes sure there was text to compare; two blank screens would also be equal.
    EXPECT_GT(std::ranges::count(expected.Pixels(), kPaper), 50);
    EXPECT_TRUE(std::ranges::equal(screen.Pixels(), expected.Pixels()));
}

class CrispTextTest : public testing::WithParamInterface<std::pair<int, int>>, public DrawListTest {
protected:
    // GetParam is static in GoogleTest, so it can be used here, before the object is complete.
    CrispTextTest() : DrawListTest(GetParam().first, GetParam().second) {}
};

TEST_P(CrispTextTest, EdgesAreAtMostAPixelWide) {
    for (const char* letter : {"H", "Ш", "[", "█"}) {
        const Bitmap screen = Draw([&](DrawList& list) {
            // The layout is made for a height of 720, so 1080 lines give a scale of 1.5. The
            // position of 10.3 falls between pixels on purpose.
            list.SetTransform(Scaled(GetParam().second / 720.0f));
            list.AddText(LayOutText(letter, {.size = 28}, {40, 40}), {10.3f, 10.3f}, kWhite);
        });
        // On a row through the upright strokes, no grey pixel has a grey neighbour.
        const int y = RoundToInt(40.0 * GetParam().second / 720);
        // Grey is what lies between nearly black and nearly white. An edge that falls inside a
        // pixel makes one of these; two side by side mean that it is blurred.
        const auto grey = [&](int x) { return screen.Get(x, y).g > 16 && screen.Get(x, y).g < 240; };
        int white = 0;
        for (int x = 0; x < 100; ++x) {
            EXPECT_FALSE(grey(x) && grey(x + 1)) << letter << " at " << x;
            white += screen.Get(x, y) == kPaper;
        }
        // Without a stroke on this row, the loop above would pass with nothing to look at.
        EXPECT_GT(white, 0) << letter;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CrispTextTest,
                         testing::Values(std::pair(1024, 768), std::pair(1280, 720), std::pair(2340, 1080)));

class TestReadout : public Component {
public:
    void OnOverlay() override {
        Overlay::Picture({{10, 20}, {30, 30}}, std::make_shared<Texture>(2, 2, kGreen));
        Overlay::Label({{100, 20}, {100, 100}}, "█", ToColor(kRed), 30);
    }
};

COMPONENT(TestReadout) {}

TEST_F(DrawListTest, TheOverlayLiesOnTopAndCountsFromTheUpperLeft) {
    Spawn(R"({"name": "Readout", "components": {"TestReadout": {}}})");
    game.Frame();
    const Bitmap screen = Draw([](DrawList&) {});
    // The picture's top is 20 below the upper edge, which is row 240 - 20 = 220 from the bottom.
    // Row 219 is its first inside and 220 is still black. It also lies over the black that Draw
    // puts down.
    EXPECT_EQ(screen.Get(10, 219), kGreen);
    EXPECT_EQ(screen.Get(10, 220), kInk);
    EXPECT_EQ(screen.Get(110, 200), kRed);
    // Outside OnOverlay there is nothing to draw into, and the call throws.
    EXPECT_THROW(Overlay::Label({}, "too early"), std::logic_error);
}

}  // namespace
}  // namespace marvek
