/*
 * Enters each running element in the list of its rectangle, and asks for a new layout when one
 * comes, goes or changes.
 */
#include "engine/ui/ui_element.h"

#include "engine/ui/ui_system.h"

namespace marvek {

UiRect& UiElement::Area() const {
    if (!area_) area_ = RectOf(Owner());
    return *area_;
}

void UiElement::OnEnable() {
    Area().elements_.push_back(this);
    LayoutChanged();
    UiSystem::Get().stack.Invalidate();
}

void UiElement::OnDisable() {
    UiSystem::Get().stack.Invalidate();
    if (!area_) return;
    std::erase(area_->elements_, this);
    // A rectangle that is no longer running is not queued.
    if (area_->Running()) UiSystem::Get().layouts.Add(*area_);
}

void UiElement::LayoutChanged() {
    if (Running()) UiSystem::Get().layouts.Add(Area());
}

}  // namespace marvek
