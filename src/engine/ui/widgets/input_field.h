#pragma once

#include "engine/ui/graphics/label.h"
#include "engine/ui/widgets/widget.h"

namespace marvek {

/// Takes over the entering of characters into an `InputField`.
class InputValidator {
public:
    /// Puts the character into `text` and moves `caret` as it sees fit; returns 0 to refuse it.
    virtual char32_t Validate(std::string& text, int& caret, char32_t character) = 0;

protected:
    ~InputValidator() = default;
};

/// Text that the player types. While it has the focus, no key reaches the game.
class InputField final : public Widget {
public:
    /// Shows the text. It fills its parent, which gets a `UiClip`, and is moved to keep the caret in view.
    Ref<Label> label;
    Ref<Object> placeholder;  ///< active while there is no text

    int characterLimit = 0;  ///< 0 for none
    bool hidden = false;     ///< shows a dot for each character
    bool multiline = false;  ///< Return begins a new line and submits nothing

    /// Asked for each typed character: gives the one to insert at `index`, or 0 for none.
    std::function<char32_t(const std::string& text, int index, char32_t character)> filter;
    Ref<InputValidator> validator;

    Event<std::string> onChange;
    Event<std::string> onSubmit;   ///< Return was pressed
    Event<std::string> onEndEdit;  ///< the focus went, for whatever reason but being switched off

    /// A text that is set is cut to the limit, but not validated.
    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    void SetTextSilently(std::string text);

    /// In characters.
    int Caret() const { return caret_; }
    void SetCaret(int caret);

    bool Focused() const { return focused_; }
    void Focus();
    void Unfocus();

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnDeselected() override { Unfocus(); }

private:
    void PressKey(std::string_view key);
    void PressReturn();
    void Insert(char32_t character);
    void Erase(int index);
    void Edit(std::string text, int caret);
    void MoveCaret(float towardsEnd, float lines);
    void ShowText();
    Rect CaretRect() const;
    void FollowCaret();
    void ShowCaret();
    void DropFocus();

    std::string text_;
    int caret_ = 0;
    bool focused_ = false;
    std::int64_t focusedInFrame_ = 0;
    float caretMovedAt_ = 0;
    Ref<Graphic> caretMark_;
};

}  // namespace marvek
