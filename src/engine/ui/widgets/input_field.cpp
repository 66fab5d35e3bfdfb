/*
 * Holds an editable string with a caret counted in characters, and turns key strokes and taps into
 * changes of both. In each frame the typed strokes go through the insert, erase and caret methods;
 * a key's edit passes Edit and SetTextSilently, which cuts, stores and shows it. The label's
 * layout then tells where a caret index lies on the screen and which index a point belongs to. The
 * late frame slides the label inside its parent and draws the caret, after the edits are done.
 * Focus captures the keyboard and DropFocus releases it, so the two have to stay paired.
 */
#include "engine/ui/widgets/input_field.h"

#include "engine/core/clock.h"
#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/ui.h"

namespace marvek {
namespace {

constexpr char32_t kHiddenCharacter = U'•';
constexpr float kCaretWidth = 2;   // units
constexpr float kBlinkPeriod = 1;  // s

bool IsControlCharacter(char32_t character) {
    return character < U' ' || character == 0x7F;
}

/// The shift nearest to `shift` that keeps `caret` inside `box` and leaves no needless gap beside `text`.
Vec2 ShiftToShow(Vec2 shift, const Rect& caret, const Rect& text, const Vec2& box) {
    // A box 100 wide with text from 0 to 250 allows shifts from -150 to 0; text of 60 allows just
    // 0. A caret at 180..182 then pulls a shift of 0 to -82. The caret comes last, so it wins
    // where it sticks out beyond the text.
    shift = glm::clamp(shift, glm::min(box - text.Max(), Vec2(0)), glm::max(-text.position, Vec2(0)));
    return glm::max(glm::min(shift, box - caret.Max()), -caret.position);
}

}  // namespace

void InputField::SetText(std::string text) {
    const std::string before = text_;
    SetTextSilently(std::move(text));
    // Compared after the cut, so a longer text that is cut back to the present one invokes
    // nothing.
    if (text_ != before) onChange.Invoke(std::string(text_));
}

void InputField::SetTextSilently(std::string text) {
    // Read before text_ is replaced, as it measures the old text. A caret inside "abcd" at 2 stays
    // at 2 when "xyz" is set, while one at the end moves to the new end.
    const bool caretInside = focused_ && caret_ < CharCount(text_);
    text_ = characterLimit > 0 ? Substring(text, 0, characterLimit) : std::move(text);
    SetCaret(caretInside ? caret_ : CharCount(text_));
    if (Running()) ShowText();
}

void InputField::SetCaret(int caret) {
    caret_ = Clamp(caret, 0, CharCount(text_));
    // Restarts the blink, so the caret stays visible for the first half of a period after each
    // move.
    caretMovedAt_ = Time::Real();
}

void InputField::Focus() {
    if (focused_ || !interactable || !Running()) return;
    Select();
    focused_ = true;
    focusedInFrame_ = Time::FrameCount();
    SetCaret(CharCount(text_));
    // Comes after Select: if that takes the selection from another field, its DropFocus releases
    // the keyboard, which would undo an earlier capture.
    Input::Get().CaptureKeyboard(true);
}

void InputField::Unfocus() {
    if (!focused_) return;
    // The focus is dropped before the event, so a handler that calls Unfocus again returns at
    // once.
    DropFocus();
    onEndEdit.Invoke(std::string(text_));
}

void InputField::OnEnable() {
    Widget::OnEnable();
    // The label needs a parent object, which is dereferenced here without a test.
    if (label) label->Owner().Parent()->GetOrAdd<UiClip>();
    ShowText();
}

void InputField::OnDisable() {
    Widget::OnDisable();
    if (focused_) DropFocus();
}

void InputField::OnFrame() {
    if (!interactable) Unfocus();
    // The key that gave it the focus is not meant for it.
    if (!focused_ || focusedInFrame_ == Time::FrameCount()) return;
    for (const Typed& stroke : Input::Get().Typing()) {
        for (const char32_t character : DecodeUtf8(stroke.text)) {
            // The focus is tested for each character, because a handler invoked by Insert may end
            // it; the rest of the typing is then dropped. Return and Backspace act through the
            // stroke's key, not through their control characters.
            if (focused_ && !IsControlCharacter(character)) Insert(character);
        }
        if (focused_) PressKey(stroke.key);
    }
}

void InputField::OnLateFrame() {
    // Multiline text is followed without the focus too, so a text set from outside scrolls to its
    // end, where SetTextSilently puts the caret.
    if (label && (focused_ || multiline)) FollowCaret();
    if (label && focused_) ShowCaret();
}

void InputField::OnPointerClick(const PointerEvent& event) {
    const bool editing = focused_;
    Focus();
    // The first tap leaves the caret at the end, where a finger could hardly put it.
    if (!editing || !label) return;
    if (const std::optional<Vec2> local = label->Area().ScreenToLocal(event.position)) {
        SetCaret(label->Layout().CaretAt(*local - label->Area().LocalRect().position));
    }
}

void InputField::PressKey(std::string_view key) {
    using Action = void (*)(InputField&);
    // The moves need no bounds here: Backspace at caret 0 asks Erase for -1, which it ignores, and
    // SetCaret clamps. Keys that are not listed do nothing.
    static constexpr std::pair<std::string_view, Action> kKeys[] = {
        {"Backspace", [](InputField& field) { field.Erase(field.caret_ - 1); }},
        {"Delete", [](InputField& field) { field.Erase(field.caret_); }},
        {"Left", [](InputField& field) { field.SetCaret(field.caret_ - 1); }},
        {"Right", [](InputField& field) { field.SetCaret(field.caret_ + 1); }},
        {"Up", [](InputField& field) { field.MoveCaret(0, 1); }},
        {"Down", [](InputField& field) { field.MoveCaret(0, -1); }},
        {"Home", [](InputField& field) { field.MoveCaret(-1, 0); }},
        {"End", [](InputField& field) { field.MoveCaret(1, 0); }},
        {"Return", [](InputField& field) { field.PressReturn(); }},
        {"Keypad Enter", [](InputField& field) { field.PressReturn(); }},
        {"Escape", [](InputField& field) { field.Unfocus(); }},
    };
    for (const auto& [name, action] : kKeys) {
        if (name == key) action(*this);
    }
}

void InputField::PressReturn() {
    if (multiline) return Insert(U'\n');
    // Both events get this copy, even if the onSubmit handler changes the field. Using DropFocus
    // instead of Unfocus keeps onEndEdit to one call, after onSubmit.
    const std::string text = text_;
    DropFocus();
    onSubmit.Invoke(text);
    onEndEdit.Invoke(text);
}

void InputField::Insert(char32_t character) {
    if (characterLimit > 0 && CharCount(text_) >= characterLimit) return;
    if (filter) character = filter(text_, caret_, character);
    if (character == 0) return;

    // The validator works on copies, so a refusal leaves the field as it was, whatever was written
    // to them. Without a validator, 'b' at caret 1 of "ac" gives "abc" and caret 2.
    std::string text = text_;
    int caret = caret_;
    if (!validator) {
        text = Substring(text_, 0, caret_) + EncodeUtf8(character) + Substring(text_, caret_);
        ++caret;
    } else if (validator->Validate(text, caret, character) == 0) {
        return;
    }
    Edit(std::move(text), caret);
}

void InputField::Erase(int index) {
    if (index >= 0 && index < CharCount(text_)) Edit(Substring(text_, 0, index) + Substring(text_, index + 1), index);
}

void InputField::Edit(std::string text, int caret) {
    SetTextSilently(std::move(text));
    // Has to follow SetTextSilently, which places the caret by its own rule.
    SetCaret(caret);
    onChange.Invoke(std::string(text_));
}

/// To one end of the line, or by lines upwards.
void InputField::MoveCaret(float towardsEnd, float lines) {
    constexpr float kBeyondAnyLine = 1e6f;
    if (!label) return;
    const Rect caret = label->Layout().Caret(caret_);
    // The target is a point: Home and End aim far beyond the line's end, and Up aims one line
    // higher. A caret 30 high with a spacing of 1.2 moves by 36.
    const Vec2 step(towardsEnd * kBeyondAnyLine, lines * caret.size.y * label->Style().lineSpacing);
    SetCaret(label->Layout().CaretAt(caret.Center() + step));
}

void InputField::ShowText() {
    if (placeholder) placeholder->SetActive(text_.empty());
    if (!label) return;
    // Each character must stay one letter, for the caret to find its place.
    TextStyle style = label->Style();
    style.richText = style.truncate = false;
    style.wrap = multiline;
    label->SetStyle(std::move(style));
    // One dot for each character keeps caret_ valid in the label's layout, whose indices then
    // match those of text_.
    label->SetText(hidden ? EncodeUtf8(std::u32string(CharCount(text_), kHiddenCharacter)) : text_);
}

Rect InputField::CaretRect() const {
    // Needs a label; OnLateFrame tests for it before both users of this method.
    const Rect caret = label->Layout().Caret(caret_);
    return {caret.position, {kCaretWidth, caret.size.y}};
}

void InputField::FollowCaret() {
    UiRect& area = label->Area();
    const Vec2 shift = ShiftToShow(area.AnchoredPosition(), CaretRect(), label->Layout().bounds, area.Size());
    area.SetAnchoredPosition(multiline ? Vec2(0, shift.y) : Vec2(shift.x, 0));
}

void InputField::ShowCaret() {
    if (!caretMark_) {
        // Made at the first need as a child of the label, so it shifts along with the text.
        caretMark_ = CreateObject("Caret", label->Owner()).Add<UiImage>();
        caretMark_->touchable = false;
        caretMark_->Area().SetAnchor(UiAnchor::BottomLeft);
    }
    const Rect caret = CaretRect();
    caretMark_->Area().SetAnchoredPosition(caret.position);
    caretMark_->Area().SetSize(caret.size);
    // 0.3 s after a move the caret shows, at 0.7 s it is clear, and at 1.2 s it shows again.
    caretMark_->color = Repeat(Time::Real() - caretMovedAt_, kBlinkPeriod) < kBlinkPeriod / 2 ? label->color : kClear;
}

void InputField::DropFocus() {
    focused_ = false;
    Input::Get().CaptureKeyboard(false);
    if (caretMark_) caretMark_->color = kClear;
    if (label && !multiline) label->Area().SetAnchoredPosition({});
}

ENGINE_COMPONENT(InputField) {
    type.Extends<Widget>();
    FIELDS(label, placeholder, characterLimit, hidden, multiline, validator, onChange, onSubmit, onEndEdit);
    // Writing through the property is silent and invokes no onChange.
    type.Property("text", &InputField::Text, &InputField::SetTextSilently);
    type.Property("caret", &InputField::Caret);
    type.Property("focused", &InputField::Focused);
    METHODS(SetText, Focus, Unfocus);
}

}  // namespace marvek
