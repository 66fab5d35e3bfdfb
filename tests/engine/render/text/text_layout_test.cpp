/*
 * Checks how marked-up text becomes styled characters and how these are laid out in a box. The
 * parsing tests need no game, while layout tests run in one because they measure real fonts.
 * Widths and heights come from PreferredTextSize rather than from fixed numbers, so the
 * expectations hold whatever the font's metrics are. Positions count characters of the text
 * without its tags, and y grows upwards.
 */
#include "engine/render/text/text_layout.h"

#include "engine/core/text.h"
#include "engine/render/text/rich_text.h"
#include "support/game_test.h"

namespace marvek {
namespace {

using testing::ElementsAre;
using TextLayoutTest = GameTest;

// Line ends index the text without tags, so the tags are stripped before cutting. Spaces and
// newlines at a line's end stay part of it.
std::vector<std::string> LinesOf(std::string_view text, const TextStyle& style, const Vec2& box) {
    std::vector<std::string> lines;
    for (const TextLayout::Line& line : LayOutText(text, style, box).lines) {
        lines.push_back(Substring(StripRichText(text), line.first, line.end - line.first));
    }
    return lines;
}

TEST(RichText, TagsNestAndMayCross) {
    // Tag names ignore case, and sizes become factors of the base size, 40 / 20 = 2. The short
    // colour #0f08 doubles its digits to 00 FF 00 88. Closing a colour returns to the one before
    // it, so d is red again, and the italic that is never closed lasts to the end.
    const auto text = ParseRichText("a<COLOR=red><b>б<size=40><color=#0f08>c</b></color><i>d</color></size>e", 20);
    ASSERT_EQ(text.size(), 5u);
    const auto look = [&](int i) { return std::tuple(text[i].style, text[i].scale, text[i].color); };
    EXPECT_EQ(look(0), std::tuple(FontStyle::Normal, 1, std::nullopt));
    EXPECT_EQ(look(1), std::tuple(FontStyle::Bold, 1, Color32{255, 0, 0}));
    EXPECT_EQ(look(2), std::tuple(FontStyle::Bold, 2, Color32{0, 255, 0, 0x88}));
    EXPECT_EQ(look(3), std::tuple(FontStyle::Italic, 2, Color32{255, 0, 0}));
    EXPECT_EQ(look(4), std::tuple(FontStyle::Italic, 1, std::nullopt));
}

TEST(RichText, BadTagsAreHarmless) {
    // Unknown or unfinished tags stay as text, known tags with a bad value vanish, and closing
    // tags without a partner are dropped. A byte that is not UTF-8 becomes U+FFFD.
    const std::pair<const char*, const char*> cases[] = {
        {"a < b > c", "a < b > c"},      {"<quad size=9>x", "<quad size=9>x"},
        {"</b></color></size>x", "x"},   {"<<b>x<", "<x<"},
        {"<color=#5555ff>>x", ">x"},     {"<color=nonsense>x</color>", "x"},
        {"<size=>x<color=", "x<color="}, {"<size=99999999999999999999>x", "x"},
        {"<size=-5>x<size=nan>y", "xy"}, {"<>\xff", "<>\uFFFD"},
    };
    for (const auto& [text, plain] : cases) {
        EXPECT_EQ(StripRichText(text), plain);
        for (const StyledCharacter& styled : ParseRichText(text, 16)) {
            // A NaN scale fails both comparisons, so it is caught here too.
            EXPECT_TRUE(styled.scale > 0 && styled.scale <= 8) << text;
        }
    }
}

TEST_F(TextLayoutTest, EveryFontHasLatinCyrillicAndTheSymbolsOfNames) {
    for (const Asset<Font>& font : {Font::Default(), Load<Font>("Fonts/Medium"), Load<Font>("Fonts/Bold")}) {
        // Glyph 0 is what a font uses for characters that it lacks.
        for (const char32_t character : std::u32string_view(U"AZaz09/[]АЯаяЁё☺☻♠♣♥♦█№«»—°")) {
            EXPECT_NE(font->Find(character).index, 0u) << EncodeUtf8(character);
            EXPECT_NE(font->Find(character, FontStyle::Bold).index, 0u) << EncodeUtf8(character);
        }
    }
}

TEST_F(TextLayoutTest, WrapsBetweenWordsAndOnlyIfItMustInsideThem) {
    TextStyle style{.size = 20};
    // The width fits the two words exactly, without the space after them, so that space must hang
    // over the edge instead of forcing an earlier break.
    const float width = PreferredTextSize("один два", style).x;
    EXPECT_THAT(LinesOf("<color=red>один</color> два три\n\nкак-нибудь\n", style, {width, 0}),
                ElementsAre("один два ", "три\n", "\n", "как-", "нибудь\n", ""));
    // With no width at all a line still takes one letter, or the layout would never get to the
    // end.
    EXPECT_THAT(LinesOf("abc", style, {0, 0}), ElementsAre("a", "b", "c"));

    style.truncate = true;
    EXPECT_THAT(LinesOf("a\nb\nc", style, PreferredTextSize("a\nb", style)), ElementsAre("a\n", "b\n"));
    style.wrap = false;
    // Truncation is still on, yet the first line remains even in a box of no height.
    EXPECT_THAT(LinesOf("один два три", style, {0, 0}), ElementsAre("один два три"));
}

TEST_F(TextLayoutTest, AlignsEachLineAndSpacesThemByTheirLargestLetter) {
    const TextStyle style{.size = 20, .alignment = TextAnchor::LowerRight, .lineSpacing = 2};
    const float line = PreferredTextSize("", style).y;
    const TextLayout layout = LayOutText("a longer line  \nb<size=60>B</size>", style, {300, 200});
    for (const TextLayout::Line& each : layout.lines) EXPECT_NEAR(each.box.Max().x, 300, 1e-3);
    // Letter 12 is the e that ends the first line: it touches the right edge, and the two spaces
    // after it do not push it inwards.
    EXPECT_NEAR(layout.letters[12].pen.x + layout.letters[12].advance, 300, 1e-3);
    EXPECT_NEAR(layout.lines[1].box.position.y, 0, 1e-3);
    // The first line takes its height times the spacing of 2. The second has a letter of size 60,
    // so 60 / 20 = 3 heights, and spacing is not applied after the last line.
    EXPECT_NEAR(layout.bounds.size.y, 2 * line + 3 * line, 1e-3);
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatKeepsWordsWhole) {
    const TextStyle style{.size = 40, .bestFit = true, .minSize = 10};
    const float width = PreferredTextSize("Настройки", {.size = 25}).x;
    // The longer word sets the limit, since the box is tall enough for two lines. The tolerance
    // leaves room for a search that stops close to the exact size.
    EXPECT_NEAR(LayOutText("Настройки игры", style, {width, 500}).size, 25, 0.2);
    EXPECT_EQ(LayOutText("Настройки игры", style, {500, 500}).size, 40);
    // The text cannot fit here, and the size stops at the minimum.
    EXPECT_EQ(LayOutText("Настройки игры", style, {5, 5}).size, 10);
}

TEST_F(TextLayoutTest, ATapOnACaretFindsIt) {
    for (const std::string_view text : {"", "Привет, мир и все\n\nx\n"}) {
        const TextLayout layout = LayOutText(text, {.size = 20, .alignment = TextAnchor::MiddleCenter}, {100, 200});
        // One more caret than characters, as the last stands behind the text. The first string
        // wraps at 100 wide in its longer form, so the end of a wrapped line and the start of the
        // next must not be confused.
        for (int i = 0; i <= CharCount(text); ++i) EXPECT_EQ(layout.CaretAt(layout.Caret(i).Center()), i);
        EXPECT_EQ(layout.CaretAt({-999, 999}), 0);
        EXPECT_EQ(layout.CaretAt({999, -999}), CharCount(text));
    }
}

}  // namespace
}  // namespace marvek
