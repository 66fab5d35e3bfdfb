/*
 * Drives a message box through its modes: it unfolds, types its text, stays, and after Deactivate
 * fades and hides. OnFrame runs the step of the current mode, timed from StartMessageTime or
 * startDeactivationTime. Colours are worked out anew from the two start colours and Opacity, so
 * fading does not alter the originals. OnCreate must have found the label and the image before a
 * message is shown.
 */
#include "shell/messages/help_message.h"

#include "engine/core/clock.h"
#include "engine/core/text.h"
#include "engine/scene/describe.h"
#include "shell/utilities/u5.h"

namespace marvek {
namespace {

using enum HelpMessage::HelpMessageMode;

constexpr float kOpeningTime = 0.8f;     // s
constexpr float kTypingEnds = 10;        // s after the start
constexpr float kCharacterTime = 0.08f;  // s
constexpr float kFadeTime = 0.5f;        // s
constexpr float kRoomAroundText = 20;

}  // namespace

void HelpMessage::OnCreate() {
    label = Owner().FindChild("lblMessage")->Get<Label>();
    image = Get<UiImage>();
    // The width set in the scene is the least the box will have; WidenFor only adds to it.
    w = image->Area().Size().x;
    image->Area().SetSize({w, 0});
}

void HelpMessage::ShowMessage(std::string text) {
    messageEN.clear();
    messageRU.clear();
    label->SetText({});
    message = std::move(text);
    allchars = CharCount(message);
    visiblechars = 0;
    StartMessageTime = Time::Now();
    // Set before ApplyColors, which reads the mode through Opacity and would keep a hidden box
    // transparent.
    mode = ammOpen;
    ApplyColors();
}

void HelpMessage::ShowLangMessage(std::string english, std::string russian) {
    ShowMessage(U5::LangStr(english, russian));
    // Stored after ShowMessage, because that clears both.
    messageEN = std::move(english);
    messageRU = std::move(russian);
}

void HelpMessage::UpdateLanguage() {
    if (mode == ammHidden || (messageEN.empty() && messageRU.empty())) return;
    std::string text = U5::LangStr(messageEN, messageRU);
    if (text == message) return;
    const bool complete = visiblechars >= allchars;
    message = std::move(text);
    allchars = CharCount(message);
    // A finished text stays finished; otherwise the count carries over, so 12 typed characters
    // become 9 if the new text has only 9.
    visiblechars = complete ? allchars : std::min(visiblechars, allchars);
    // While the box unfolds the label is still empty, and typing will fill it.
    if (mode == ammOpen) return;
    label->SetText(Substring(message, 0, visiblechars));
    WidenFor(label->Text(), false);
}

void HelpMessage::Deactivate() {
    // A second call must not start the fade anew.
    if (mode == ammHidden || mode == ammDeactivate) return;
    startDeactivationTime = Time::Now();
    mode = ammDeactivate;
}

void HelpMessage::OnFrame() {
    if (mode == ammHidden) return;
    MessageShowingTime = Time::Now() - StartMessageTime;
    switch (mode) {
        case ammOpen:
            return Unfold();
        case ammTypeText:
            return TypeText();
        case ammDeactivate:
            return FadeAway();
        case ammHidden:
        case ammStay:
            return;
    }
}

void HelpMessage::Unfold() {
    // At 0.4 s of 0.8 the box has half of h.
    image->Area().SetSize({w, h * Clamp01(MessageShowingTime / kOpeningTime)});
    if (MessageShowingTime >= kOpeningTime) mode = ammTypeText;
}

void HelpMessage::TypeText() {
    if (MessageShowingTime < kOpeningTime || MessageShowingTime >= kTypingEnds) {
        mode = ammStay;
        return;
    }
    if (visiblechars >= allchars) return;
    if (Time::Now() - lastCharPlusTime > kCharacterTime) {
        label->SetText(Substring(message, 0, ++visiblechars));
        lastCharPlusTime = Time::Now();
    }
    WidenFor(label->Text(), true);
}

void HelpMessage::WidenFor(std::string_view text, bool gradually) {
    const float needed = CalculateTextWidth(*label, text) + kRoomAroundText;
    if (w >= needed) return;
    // Each gradual call closes half the gap: from 100 towards 200 it goes to 150, then 175.
    w = gradually ? Lerp(w, needed, 0.5f) : needed;
    // A box dismissed while unfolding keeps the height it had reached.
    image->Area().SetSize({w, mode == ammDeactivate ? image->Area().Size().y : h});
}

void HelpMessage::FadeAway() {
    // Runs once more past the end of the fade, where Opacity is clamped to 0, since a hidden box
    // is no longer updated.
    ApplyColors();
    if (Time::Now() - startDeactivationTime <= kFadeTime) return;
    mode = ammHidden;
    MessageShowingTime = -1;
}

void HelpMessage::OnUpdatedImageColor(const Color& color) {
    startImageColor = color;
    ApplyColors();
}

void HelpMessage::OnUpdatedLabelColor(const Color& color) {
    startLabelColor = color;
    ApplyColors();
}

void HelpMessage::ApplyColors() {
    image->color = startImageColor.WithAlpha(startImageColor.a * Opacity());
    label->color = startLabelColor.WithAlpha(startLabelColor.a * Opacity());
}

float HelpMessage::Opacity() const {
    if (mode == ammDeactivate) return Clamp01(1 - (Time::Now() - startDeactivationTime) / kFadeTime);
    return mode == ammHidden ? 0 : 1;
}

float HelpMessage::CalculateTextWidth(const Label& text, std::string_view line) {
    const TextStyle& style = text.Style();
    const Asset<Font> font = style.font ? style.font : Font::Default();
    float ems = 0;
    // Advances are in ems and simply added: ten characters of 0.5 at size 20 make 100.
    for (const char32_t character : DecodeUtf8(line)) ems += font->Advance(character, style.fontStyle);
    return ems * style.size;
}

float HelpMessage::CalculateLineHeight(const Label& text) {
    return PreferredTextSize("A", text.Style()).y;
}

COMPONENT(HelpMessage) {
    FIELDS(h, w, mode, message, messageEN, messageRU, allchars, visiblechars, StartMessageTime, MessageShowingTime,
           lastCharPlusTime, startDeactivationTime, startImageColor, startLabelColor, label, image);
    METHODS(ShowMessage, ShowLangMessage, UpdateLanguage, Deactivate, OnUpdatedImageColor, OnUpdatedLabelColor);
}

}  // namespace marvek
