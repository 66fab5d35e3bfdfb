/*
 * Finds the theme manager when created, then paints at start and whenever `UpdateColor` is called.
 * One graphic is painted per call: an image before a label, a label before a picture. Where there
 * is a help balloon, the colour goes to the balloon and the graphic is not touched here.
 */
#include "shell/themes/ui_color_element.h"

#include "engine/scene/describe.h"
#include "shell/messages/help_message.h"
#include "shell/themes/ui_theme_manager.h"

namespace marvek {
namespace {

constexpr Color kGray{0.5f, 0.5f, 0.5f, 1};
constexpr float kNearlyOpaque = 0.98f;

Ref<HelpMessage> BalloonOn(Ref<Object> object) {
    return object ? object->Get<HelpMessage>() : nullptr;
}

}  // namespace

void UIColorElement::OnCreate() {
    manager = Find<UIThemeManager>("ThemeManager");
}

void UIColorElement::UpdateColor() {
    if (!manager) return;
    const Color color = isGray ? kGray : manager->GetColor(UIType);
    if (const auto image = Get<UiImage>()) {
        if (const auto balloon = BalloonOn(Owner())) return balloon->OnUpdatedImageColor(color.WithAlpha(transparency));
        image->color = color.WithAlpha(ImageAlpha(color.a));
    } else if (const auto label = Get<Label>()) {
        // A label's balloon sits on the parent object, whereas an image shares its object with the
        // balloon.
        const auto balloon = BalloonOn(Owner().Parent());
        if (balloon) return balloon->OnUpdatedLabelColor(color.WithAlpha(transparency));
        label->color = color;
    } else if (const auto picture = Get<UiPicture>()) {
        picture->color = color;
    }
}

float UIColorElement::ImageAlpha(float themeAlpha) const {
    // The forced alpha wins over hiding. Otherwise, with hiding on, a theme alpha of 0.9 gives 0
    // and 0.98 stays.
    if (force_image_transparency) return transparency;
    return HideWhenHasTransparency && themeAlpha < kNearlyOpaque ? 0 : themeAlpha;
}

COMPONENT(UIColorElement) {
    FIELDS(UIType, HideWhenHasTransparency, transparency, force_image_transparency, isGray);
    METHODS(UpdateColor);
}

}  // namespace marvek
