#include "shell/messages/help_message.h"

#include "engine/core/clock.h"
#include "engine/core/text.h"
#include "engine/scene/describe.h"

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
    w = image->Area().Size().x;
    image->Area().SetSize({w, 0});
}

void HelpMessage::ShowMessage(std::string text) {
    label->SetText({});
    message = std::move(text);
    allchars = CharCount(message);
    visiblechars = 0;
    StartMessageTime = Time::Now();
    mode = ammOpen;
    ApplyColors();
}

void HelpMessage::Deactivate() {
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
    const float needed = CalculateTextWidth(*label, label->Text()) + kRoomAroundText;
    if (w >= needed) return;
    w = Lerp(w, needed, 0.5f);
    image->Area().SetSize({w, h});
}

void HelpMessage::FadeAway() {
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
    for (const char32_t character : DecodeUtf8(line)) ems += font->Advance(character, style.fontStyle);
    return ems * style.size;
}

float HelpMessage::CalculateLineHeight(const Label& text) {
    return PreferredTextSize("A", text.Style()).y;
}

COMPONENT(HelpMessage) {
    FIELDS(h, w, mode, message, allchars, visiblechars, StartMessageTime, MessageShowingTime, lastCharPlusTime,
           startDeactivationTime, startImageColor, startLabelColor, label, image);
    METHODS(ShowMessage, Deactivate, OnUpdatedImageColor, OnUpdatedLabelColor);
}

}  // namespace marvek
