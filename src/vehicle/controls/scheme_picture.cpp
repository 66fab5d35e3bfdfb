#include "vehicle/controls/scheme_picture.h"

#include "engine/scene/describe.h"
#include "shell/language/lang_label.h"
#include "vehicle/controls/control_event_handler.h"

namespace marvek {
namespace {

using enum ControlElement::ceType;

/// What tells one scheme from another.
constexpr ControlElement::ceType kPictured[] = {ceAccelerator, ceBrake,     ceHandbrake,   ceRule,      ceLeft,
                                                ceRight,       ceGearBoxUp, ceGearBoxDown, ceGearboxAll};

/// The look of an element and of its knob, without their behaviour.
UiRect& CopyLook(const Object& element, Object& parent) {
    Object& copy = CreateObject(element.Name() + "Picture", parent);
    UiRect& rect = RectOf(copy);
    rect.PlaceLike(*element.Get<UiRect>());
    rect.SetSizeOffset(element.Get<UiRect>()->SizeOffset());
    UiImage& image = copy.Add<UiImage>();
    image.sprite = element.Get<UiImage>()->sprite;
    image.touchable = false;
    for (const Ref<Object>& knob : element.Children()) CopyLook(*knob, copy);
    return rect;
}

}  // namespace

void SchemePicture::OnStart() {
    const Object& original = controls->Root();
    const ControlScheme& shown = At(original.Get<Control>()->shemes, scheme);
    if (description) {
        // As a text in both languages, it follows the player's choice of language on the page that shows it.
        LangLabel& words = description->Owner().GetOrAdd<LangLabel>();
        words.EN = shown.descriptionEn;
        words.RU = shown.descriptionRu;
        words.UpdateText();
    }

    std::map<const Object*, Ref<UiRect>> copies;
    for (const ControlElement& element : shown.element) {
        if (std::ranges::count(kPictured, element.type) == 0) continue;
        for (const auto& handler : original.GetAllInChildren<ControlEventHandler>(Search::All)) {
            if (handler->eType != element.type) continue;
            UiRect& copy = CopyLook(handler->Owner(), Owner());
            copies[&handler->Owner()] = copy;
            element.Place(copy, RectOf(Owner()).Size(), copies[element.Anchor.Pointer()]);
        }
    }
}

COMPONENT(SchemePicture) {
    FIELDS(controls, scheme, description);
}

}  // namespace marvek
