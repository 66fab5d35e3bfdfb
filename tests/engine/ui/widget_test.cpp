/*
 * Drives buttons, toggles, sliders, scrolling lists, dropdowns and text fields as a player would,
 * and checks their values, their events and where their parts lie on the screen. Each test builds
 * its widgets from scene text, works them by script or posted input, and compares pixels counted
 * from the bottom left. Steps build on each other: a scroll offset, caret or value left by one is
 * where the next begins.
 */
#include "engine/input/input.h"
#include "engine/scene/describe.h"
#include "engine/ui/widgets/dropdown.h"
#include "engine/ui/widgets/input_field.h"
#include "engine/ui/widgets/scroll_view.h"
#include "ui_test.h"

namespace marvek {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Takes only digits, and puts them at the end wherever the caret is.
struct AppendsDigits : Component, InputValidator {
    // Returning 0 refuses the character. Otherwise this function has already changed the text and
    // caret itself, and the field must not insert the character a second time.
    char32_t Validate(std::string& text, int& caret, char32_t character) override {
        if (character < U'0' || character > U'9') return 0;
        text += static_cast<char>(character);
        ++caret;
        return character;
    }
};

COMPONENT(AppendsDigits) {}

class UiWidgets : public UiTest {
protected:
    template <class T>
    void Record(Event<T>& event, std::vector<T>& values) {
        // The listener keeps a reference to the vector, which must therefore outlive every firing
        // of the event.
        event.Add(*Find<UiRect>("Canvas"), [&values](const T& value) { values.push_back(value); });
    }

    void Stroke(std::string_view key) {
        for (const bool down : {true, false}) {
            Input::Get().PostKey(key, down);
            game.Frame();
        }
    }

    InputField& ShowField() {
        // The field is centred and spans x 540 to 740, the edges that the caret is measured
        // against. The second element is there to be tapped when the field should lose its focus.
        Show(R"({"name": "Field", "components": {"UiRect": {"size": [200, 50]}, "UiImage": {},
                 "InputField": {"label": "Text", "placeholder": "Hint"}}, "children": [
                    {"name": "Text", "components": {"Label": {"alignment": "MiddleLeft"}}}, {"name": "Hint"}]},
                {"name": "Elsewhere", "components": {"UiRect": {"anchor": "Top", "size": [50, 50]}, "UiImage": {}}})");
        return *Find<InputField>("Field");
    }
};

TEST_F(UiWidgets, ButtonsAndTogglesActUnlessDisabled) {
    Show(R"({"name": "Open", "components": {"UiRect": {"anchor": "Left", "size": [99, 99]}, "UiImage": {},
             "Button": {"interactable": false, "onClick": [{"target": "../Switch", "method": "SetActive", "argument": true}]}}},
            {"name": "Switch", "active": false, "components": {"UiRect": {"size": [99, 99]}, "UiImage": {},
             "Toggle": {"isOn": true, "onMark": "Mark", "onChange": [{"target": "../Open", "method": "SetActive"}]}},
             "children": [{"name": "Mark", "components": {"UiImage": {}}}]})");
    // The first tap does nothing, as the button is disabled. Later the toggle goes from on to off
    // and passes that false to SetActive, which hides the button.
    game.Run(R"(tap Open
                expect Switch:active == false
                set Open:Button.interactable true
                tap Open
                expect Mark:active == true
                tap Switch
                expect Mark:active == false
                expect Open:active == false)");
}

TEST_F(UiWidgets, ASliderFollowsTheFingerWithinItsLimits) {
    Show(R"({"name": "Volume", "components": {"UiRect": {"anchor": "BottomLeft", "size": [220, 40]}, "UiImage": {},
             "Slider": {"value": 12, "min": 10, "max": 20, "wholeNumbers": true, "fill": "Fill", "handle": "Knob"}}, "children": [
                {"name": "Fill", "components": {"UiRect": {"margin": 10}}},
                {"name": "Knob", "components": {"UiRect": {"margin": 10, "size": [20, 20]}}}]})");
    Slider& slider = *Find<Slider>("Volume");
    // The margins leave a track 200 wide, and 12 lies a fifth of the way from 10 to 20, hence a
    // fill of 40.
    EXPECT_TRUE(IsAt("Fill", 10, 10, 40, 20));
    std::vector<float> values;
    Record(slider.onChange, values);
    // The finger starts at the centre, x 110, halfway along the track, so 15. It ends at x 152,
    // which is 0.71 of the track, so 17.1 rounded to 17, although it is by then far above the
    // slider.
    game.Run("drag Volume 42 300");
    EXPECT_THAT(values, ElementsAre(15, 16, 17));
    EXPECT_TRUE(IsAt("Knob", 140, 10, 20, 20));
    // The silent change leaves no record, and 99 is held to the maximum and reported as 20.
    slider.SetValueSilently(11);
    slider.SetValue(99);
    EXPECT_THAT(values, ElementsAre(15, 16, 17, 20));
}

TEST_F(UiWidgets, AListScrollsFromItsButtonsGlidesAndClips) {
    Show(
        R"({"name": "View", "components": {"UiRect": {"anchor": "BottomLeft", "size": [200, 300], "position": [0, 200]},
             "ScrollView": {"content": "Rows", "verticalBar": "../Bar"}}, "children": [
                {"name": "Rows", "components": {"UiRect": {"anchor": "TopEdge"}, "ColumnLayout": {}, "SizeFitter": {"height": true}},
                 "children": [{"name": "Row", "components": {"UiRect": {"size": [0, 100]}, "UiImage": {}, "Toggle": {}}}]}]},
            {"name": "Bar", "components": {"UiRect": {"anchor": "Right", "size": [20, 300]}, "UiImage": {},
             "ScrollBar": {"direction": "Downward", "handle": "Grip"}}, "children": [{"name": "Grip", "components": {"UiRect": {}, "UiImage": {}}}]})");
    game.Run("wait 0.1\n expect Bar:active == false");
    for (int i = 1; i < 6; ++i) Instantiate(*Find("Row"), Find("Rows"))->SetName(fmt::format("Row{}", i));
    // Six rows of 100 in a view of 300 show the first three; the fourth lies below the view's edge
    // at y 200.
    EXPECT_THAT(FailureOf("tap Row3"), HasSubstr("hidden"));

    // Row2 moves from y 200 to 320. Resting a second before the release leaves no speed to glide
    // on, and a press that scrolled must not flip the toggle.
    game.Run("press Row2\n drag Row2 0 120\n wait 1\n release Row2\n wait 1\n expect Row2:Toggle.isOn == false");
    EXPECT_TRUE(IsAt("Row2", 0, 320, 200, 100));
    game.Run("tap Row3\n expect Row3:Toggle.isOn == true");

    std::vector<float> values;
    Record(Find<ScrollBar>("Bar")->onChange, values);
    // The drag brings the offset from 120 to 270, and the glide covers the last 30 to the end at
    // 300. The grip is half of the bar, as the view is half of the rows.
    game.Run("drag Row2 0 150\n wait 2");
    EXPECT_TRUE(IsAt("Row5", 0, 200, 200, 100));
    EXPECT_EQ(std::ranges::count(values, 1.0f), 1) << "a list that loads more at its end must hear of it once";
    EXPECT_TRUE(IsAt("Grip", 1260, 210, 20, 150));

    // The grip has 150 of free way, so 75 is half of it and scrolls the rows back by 150.
    game.Run("drag Grip 0 75");
    EXPECT_TRUE(IsAt("Row5", 0, 50, 200, 100));
    Input::Get().Post(MouseEvent{{100, 300}});
    Input::Get().Post(WheelEvent{9});
    game.Frame();
    EXPECT_TRUE(IsAt("Row", 0, 400, 200, 100));
}

TEST_F(UiWidgets, ADropdownOpensOverEverythingAndOnTheScreen) {
    // The list would hang below the screen and be clipped by its own parent, and a later sibling
    // would be drawn over it. Opening must overcome all three.
    Show(
        R"({"name": "Pick", "components": {"UiRect": {"anchor": "BottomLeft", "size": [200, 50]}, "UiImage": {}, "UiClip": {},
             "Dropdown": {"options": ["one", "two", "три"], "value": 1, "caption": "Caption", "list": "List"}}, "children": [
                {"name": "Caption", "components": {"Label": {}}},
                {"name": "List", "active": false, "components": {"UiRect": {"anchor": "BottomEdge", "pivot": [0.5, 1], "size": [0, 300]},
                 "ScrollView": {"content": "Rows"}}, "children": [
                    {"name": "Rows", "components": {"UiRect": {"anchor": "TopEdge"}, "ColumnLayout": {}, "SizeFitter": {"height": true}},
                     "children": [{"components": {"UiRect": {"size": [0, 40]}, "UiImage": {}, "Label": {}, "Toggle": {}}}]}]}]},
            {"name": "Later", "components": {"UiRect": {"margin": [0, 50, 0, 0]}, "UiImage": {}, "Toggle": {}}})");
    std::vector<int> values;
    Record(Find<Dropdown>("Pick")->onChange, values);
    game.Run("expect Caption:Label.text == \"two\"\n tap Pick");
    EXPECT_TRUE(IsAt("Popup/List", 0, 50, 200, 120));
    EXPECT_THAT(FailureOf("tap Later"), HasSubstr("covered"));
    // Tapping outside closes the list without reaching the toggle beneath, and choosing the same
    // option again fires no event, so a single 2 is recorded.
    game.Run(R"(tap "Option 2"
                expect Caption:Label.text == "три"
                tap Pick
                tap Outside
                expect Dropdown.isOpen == false
                expect Later:Toggle.isOn == false
                tap Pick
                tap "Option 2"
                tap Later)");
    EXPECT_THAT(values, ElementsAre(2));

    // A long list opens at its top while that shows the chosen row, else as near to it as does; Escape closes it.
    Dropdown& dropdown = *Find<Dropdown>("Pick");
    dropdown.SetOptions(std::vector<std::string>(30, "many"));
    dropdown.SetValue(5);
    dropdown.Open();
    // The list spans y 50 to 350 and shows seven and a half rows; row 5 ends 240 down, so no
    // scrolling is needed.
    EXPECT_TRUE(IsAt("Option 0", 0, 310, 200, 40));
    game.Run("key Escape down\n key Escape up\n wait 0.1\n expect Dropdown.isOpen == false");
    dropdown.SetValue(20);
    dropdown.Open();
    EXPECT_TRUE(IsAt("Option 20", 0, 50, 200, 40));
}

TEST_F(UiWidgets, AFieldEditsByCharactersAndKeepsTheKeysFromTheGame) {
    InputField& field = ShowField();
    std::vector<std::string> submitted, ended;
    Record(field.onSubmit, submitted);
    Record(field.onEndEdit, ended);
    EXPECT_THAT(FailureOf("type \"x\""), HasSubstr("focus"));

    game.Run("tap Field\n type \"Лада<b>\"\n expect Hint:active == false");
    Input::Get().PostKey("W", true);
    game.Frame();
    EXPECT_FALSE(Input::Get().Key("W").held);
    // From "Лада<b>", Delete takes the first "а" and Backspace the "д", leaving the caret after
    // "Л" for "ун". The line break submits and ends the focus, so "lost" goes nowhere.
    for (const char* key : {"Home", "Right", "Delete", "Right", "Backspace"}) Stroke(key);
    game.Run(R"(type "ун\nlost")");
    EXPECT_THAT(submitted, ElementsAre("Луна<b>"));

    game.Run("tap Field\n type \"!\"\n tap Elsewhere");
    EXPECT_THAT(ended, ElementsAre("Луна<b>", "Луна<b>!"));
    EXPECT_FALSE(Input::Get().KeyboardCaptured());

    game.Run("tap Field");
    field.Owner().SetActive(false);
    EXPECT_FALSE(Input::Get().KeyboardCaptured());
}

TEST_F(UiWidgets, AFieldFiltersLimitsHidesAndKeepsItsCaretInView) {
    InputField& field = ShowField();
    field.filter = [](const std::string&, int, char32_t character) { return character == U'x' ? 0 : character; };
    field.characterLimit = 3;
    field.hidden = true;
    // The filter drops "x" and the limit drops "d". The limit counts characters, not bytes, as "я"
    // takes two bytes.
    game.Run(R"(tap Field
                type "яxbcd"
                expect InputField.text == "яbc"
                expect Text:Label.text == "•••")");

    // A limit of 0 means none. The long text overflows the field, so it must scroll to keep the
    // caret at the right edge, then at the left.
    field.characterLimit = 0;
    TypeText(game, std::string(80, 'w'));
    EXPECT_NEAR(Find<UiRect>("Caret")->ScreenRect().Max().x, 740, 0.1f);
    Stroke("Home");
    EXPECT_NEAR(Find<UiRect>("Caret")->ScreenRect().position.x, 540, 0.1f);

    field.validator = field.Owner().Add<AppendsDigits>();
    field.SetText("я");
    TypeText(game, "4a2");
    EXPECT_EQ(field.Text(), "я42");
    // The caret was at 0 after Home, and the two accepted digits each moved it by one, although
    // they went to the end of the text.
    EXPECT_EQ(field.Caret(), 2);
}

}  // namespace
}  // namespace marvek
