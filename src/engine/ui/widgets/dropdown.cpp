/*
 * Shows the options in a copy of `list` on a popup canvas, and takes the popup down when a row is
 * chosen, the space beside it is tapped, Escape is pressed, the options change or the dropdown is
 * switched off. `Open` makes the popup, then one row for each option from the toggle in the copy,
 * and lastly fits the list to its rows and to the screen.
 */
#include "engine/ui/widgets/dropdown.h"

#include "engine/device/display.h"
#include "engine/input/input.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/ui.h"
#include "engine/ui/widgets/scroll_view.h"

namespace marvek {
namespace {

/// Larger than any screen, in units.
constexpr float kEverywhere = 20'000;

/// Takes away the height that the rows do not need.
void ShrinkToRows(UiRect& list, const ScrollView& view) {
    const UiRect* viewport = view.content ? view.content->ParentRect() : nullptr;
    if (!viewport) return;
    // A viewport 200 high with margins of 10 in total and content of 120 has 70 to spare.
    const float spare = viewport->Size().y - view.content->Margin().Total().y - view.content->Size().y;
    if (spare > 0) list.SetSize(list.Size() - Vec2(0, spare));
}

/// Puts a list that has no room below `field` above it, or failing that wherever it fits.
void KeepOnScreen(UiRect& list, const Rect& field) {
    const Rect box = list.ScreenRect();
    Vec2 corner = box.position;
    // Keeps the gap to the field: for a field from 20 to 50 and a list whose top is at 18, the gap
    // is 2, so the list now starts at 52.
    if (corner.y < 0) corner.y = field.Max().y + (field.position.y - box.Max().y);
    // The lower limit is applied last, so a list larger than the screen keeps its lower left
    // corner in view.
    corner = glm::max(glm::min(corner, ScreenSize() - box.size), Vec2(0));
    list.Owner().SetPosition(list.Owner().Position() + Vec3(corner - box.position, 0));
}

}  // namespace

void Dropdown::SetOptions(std::vector<std::string> options) {
    Close();
    options_ = std::move(options);
    ShowCaption();
}

int Dropdown::Value() const {
    // `value_` is stored as given and limited only here, so a value set before its options still
    // counts once they arrive. With 3 options 7 reads as 2; with none the result is 0.
    return std::max(std::min(value_, Count(options_) - 1), 0);
}

void Dropdown::SetValue(int value) {
    const int before = Value();
    SetValueSilently(value);
    if (Value() != before) onChange.Invoke(Value());
}

void Dropdown::SetValueSilently(int value) {
    value_ = value;
    ShowCaption();
}

void Dropdown::Open() {
    if (IsOpen() || !Running() || options_.empty()) return;
    const Ref<Object> open = Instantiate(*list, MakePopup());
    const Ref<Object> chosen = MakeRows(*open->GetInChildren<Toggle>(Search::All));
    open->SetActive(true);
    // The steps below read sizes, which the new rows have only after a layout.
    Ui::UpdateLayouts();
    if (const Ref<ScrollView> view = open->GetInChildren<ScrollView>()) {
        ShrinkToRows(RectOf(*open), *view);
        view->Reveal(RectOf(*chosen));
    }
    KeepOnScreen(RectOf(*open), Area().ScreenRect());
}

void Dropdown::Close() {
    // Emptied first, so that a `Close` called during the switching off finds nothing to do.
    const Ref<Object> popup = std::exchange(popup_, {});
    if (popup) popup->SetActive(false);
    if (popup) Destroy(popup);
}

void Dropdown::OnEnable() {
    Widget::OnEnable();
    ShowCaption();
}

void Dropdown::OnDisable() {
    Widget::OnDisable();
    Close();
}

void Dropdown::OnFrame() {
    if (IsOpen() && Input::Get().Key("Escape").pressed) Close();
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (interactable) Open();
}

void Dropdown::ShowCaption() {
    if (caption && Running()) caption->SetText(options_.empty() ? "" : options_[Value()]);
}

/// A layer above the dropdown's canvas, on which a tap beside the list closes it.
Object& Dropdown::MakePopup() {
    const Ref<Canvas> below = Owner().GetInParents<Canvas>();
    popup_ = CreateObject("Popup", Owner());
    popup_->Add<LayoutItem>().ignore = true;
    popup_->Add<Canvas>().SetOrder(below->Order() + 1);

    Object& outside = CreateObject("Outside", popup_);
    RectOf(outside).SetSize(Vec2(kEverywhere));
    outside.Add<UiImage>().color = kClear;
    outside.Add<Button>().onClick.Add(*this, [this] { Close(); });
    return *popup_;
}

/// Returns the row of the present value.
Ref<Object> Dropdown::MakeRows(Toggle& pattern) {
    Ref<Object> chosen;
    for (int i = 0; i < Count(options_); ++i) {
        const Ref<Object> row = Instantiate(pattern.Owner(), pattern.Owner().Parent());
        row->SetName(fmt::format("Option {}", i));
        row->GetInChildren<Label>(Search::All)->SetText(options_[i]);
        Toggle& toggle = *row->Get<Toggle>();
        toggle.SetOnSilently(i == Value());
        // The new state is ignored: a tap on the row of the present value switches it off, which
        // closes the list and leaves the value alone.
        toggle.onChange.Add(*this, [this, i](bool) {
            Close();
            SetValue(i);
        });
        if (i == Value()) chosen = row;
    }
    // Removed at once, or the layout that follows would count the pattern as a row.
    DestroyNow(pattern.Owner());
    return chosen;
}

ENGINE_COMPONENT(Dropdown) {
    type.Extends<Widget>();
    FIELDS(caption, list, onChange);
    type.Property("options", &Dropdown::Options, &Dropdown::SetOptions);
    type.Property("value", &Dropdown::Value, &Dropdown::SetValueSilently);
    type.Property("isOpen", &Dropdown::IsOpen);
    METHODS(SetValue, Open, Close);
}

}  // namespace marvek
