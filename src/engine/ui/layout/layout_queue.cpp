#include "engine/ui/layout/layout_queue.h"

namespace marvek {
namespace {

/// A change in a layout's child may change what the layout asks of the one around it, and so on upwards.
UiRect& OutermostAffected(UiRect& rect) {
    const Ref<Object> parent = rect.Owner().Parent();
    const Ref<UiRect> above = parent ? parent->Get<UiRect>() : nullptr;
    return above && ArrangesChildren(*above) ? OutermostAffected(*above) : rect;
}

}  // namespace

bool SizesItself(const UiRect& rect) {
    return std::ranges::any_of(rect.Elements(), &UiElement::SizesItself);
}

bool ArrangesChildren(const UiRect& rect) {
    return std::ranges::any_of(rect.Elements(), &UiElement::ArrangesChildren);
}

void LayoutQueue::Add(UiRect& rect) {
    // What a rebuild changes lies under the object that it is working on, and is reached in due course.
    if (rebuilding_) return;
    UiRect& top = OutermostAffected(rect);
    if (!SizesItself(top) && !ArrangesChildren(top)) return;
    if (!std::exchange(top.layoutQueued_, true)) queue_.emplace_back(top);
}

void LayoutQueue::Flush() {
    for (const Ref<UiRect>& rect : std::exchange(queue_, {})) {
        if (rect && std::exchange(rect->layoutQueued_, false)) Rebuild(rect->Owner());
    }
}

void LayoutQueue::Rebuild(const Object& object) {
    const bool outer = std::exchange(rebuilding_, true);
    Run(object, kAcross);
    Run(object, kUpright);
    rebuilding_ = outer;
}

void LayoutQueue::Run(const Object& object, Axis2 axis) {
    if (!object.Active()) return;
    if (const Ref<UiRect> rect = object.Get<UiRect>()) {
        const float width = rect->Size().x;
        for (UiElement* element : rect->Elements()) element->Guard("Fit", [&] { element->Fit(axis); });
        // A width that follows from the height is known only now.
        if (axis == kUpright && rect->Size().x != width) Run(object, kAcross);
        for (UiElement* element : rect->Elements()) element->Guard("Arrange", [&] { element->Arrange(axis); });
    }
    for (int i = 0; i < object.ChildCount(); ++i) Run(object.Child(i), axis);
}

}  // namespace marvek
