/*
 * While `active` is 1 and a garage is set, each frame compares the time since the last page switch
 * with the window of every entry, opening the balloon when a window is entered and closing it when
 * the window or the page is left. All entries and outside notices share the one balloon `mes`. A
 * notice shown with `addtime` holds the schedule back through `addtimestart`, `addingtime` and
 * `addedtime`.
 */
#include "shell/messages/help_message_control.h"

#include "engine/core/clock.h"
#include "engine/scene/describe.h"
#include "engine/store/store.h"
#include "shell/utilities/u5.h"

namespace marvek {
namespace {

constexpr float kLongestAddedTime = 8;  // s

/// Nothing when the component has no such method.
void CallByName(Component& component, std::string_view name) {
    // A method that takes parameters is passed over as silently as a missing one.
    const Method* method = component.Type().Described().FindMethod(name);
    if (method && method->Arity() == 0) method->Call(component, {}, Links(component.Owner()));
}

}  // namespace

void HelpMessageControl::OnStart() {
    addedtime = 0;
    ReadOption();
}

void HelpMessageControl::ReadOption() {
    active = ProtectedStore().GetInt("helpers", 1);
}

void HelpMessageControl::OnFrame() {
    if (active != 1 || !_garage) return;
    for (HelperDescription& entry : helpers) Schedule(entry);
    if (!addingtime) return;
    // Grows as fast as the clock, so the schedule's time stands still meanwhile; afterwards the
    // delay reached is kept.
    addedtime = Time::Now() - addtimestart;
    addingtime = addedtime <= kLongestAddedTime;
}

void HelpMessageControl::Schedule(HelperDescription& entry) {
    // With the page switched at 100 s, a delay of 8 s and the clock at 112 s, t is 4, so an entry
    // from 3 to 10 is due.
    const float t = Time::Now() - _garage->PageSwitchTime() - addedtime;
    const bool due = _garage->Page() == entry.mode && entry.showTime < t && t < entry.hideTime;
    if (due && !entry.active && !entry.showed) showHelper(entry);
    if (entry.active && (_garage->Page() != entry.mode || t < entry.showTime || t > entry.hideTime)) {
        hideHelper(entry);
        // Stops the delay from growing, but keeps what has been added.
        addingtime = false;
    }
}

void HelpMessageControl::showHelper(HelperDescription& entry) {
    if (!entry.messageEN.empty()) ShowMessage(entry.messageEN, entry.messageRU, entry.anchorObject, false);
    entry.active = true;
    // Set even when there was no text, so the entry's method also runs only once.
    entry.showed = true;
    if (const auto garage = _garage.As<Component>()) CallByName(*garage, entry.method);
}

void HelpMessageControl::hideHelper(HelperDescription& entry) {
    mes->Deactivate();
    entry.active = false;
}

void HelpMessageControl::ShowMessage(std::string_view messageEN, std::string_view messageRU, Ref<Object> anchorObject,
                                     bool addtime) {
    if (addtime) {
        addtimestart = Time::Now();
        addingtime = true;
    }
    if (anchorObject) PlaceBalloonAt(*anchorObject);
    mes->ShowLangMessage(std::string(messageEN), std::string(messageRU));
}

void HelpMessageControl::PlaceBalloonAt(Object& anchor) {
    // The parent comes first, since the anchor's placement is relative to that parent.
    mes->Owner().SetParent(anchor.Parent(), Keep::LocalPose);
    RectOf(mes->Owner()).PlaceLike(RectOf(anchor));
}

Vec2 HelpMessageControl::GetDeltaPosition(const UiRect& anchor) {
    constexpr float kGap = 5;
    return {anchor.AnchoredPosition().x < kGap ? kGap : 0, kGap};
}

void HelpMessageControl::SetAnchors(UiRect& rect, const Vec2& anchorMin, const Vec2& anchorMax, const Vec2& pivot) {
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
}

void HelpMessageControl::CopyAnchors(const UiRect& from, UiRect& to) {
    SetAnchors(to, from.AnchorMin(), from.AnchorMax(), from.Pivot());
}

RECORD(HelperDescription) {
    FIELDS(messageRU, messageEN, showTime, hideTime, method, anchorObject, mode, active, showed);
}

COMPONENT(HelpMessageControl) {
    FIELDS(helpers, _garage, mes, active, addingtime, addtimestart, addedtime);
    METHODS(ShowMessage, ReadOption);
}

}  // namespace marvek
