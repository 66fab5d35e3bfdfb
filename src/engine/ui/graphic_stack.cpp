/*
 * Keeps the graphics of all canvases in one list from back to front, for drawing, for touches and
 * for listing what shows. Each entry points to a scope, which holds the tint, clip and
 * touchability that its surroundings give it; scopes form a tree through the index `outer`. The
 * list is rebuilt only when stale, while the scopes are evaluated anew on each query, so a fade or
 * a moved clip needs no rebuild. Each public query therefore has to start with `Refresh`.
 */
#include "engine/ui/graphic_stack.h"

#include <ranges>

#include "engine/device/display.h"
#include "engine/render/flat/draw_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets/widget.h"

namespace marvek {

void GraphicStack::Draw(DrawList& list) {
    Refresh();
    for (const Entry& entry : entries_) {
        const Scope& scope = scopes_[entry.scope];
        const Graphic& graphic = *entry.graphic;
        const Color shown = graphic.color * scope.tint;
        if (shown.a <= 0 || !HasArea(scope.clip)) continue;
        if (!HasArea(Intersection(graphic.Area().ScreenBox(graphic.DrawnRect()), scope.clip))) continue;
        list.SetTransform(graphic.Owner().LocalToWorld());
        // A clip equal to the whole screen is passed as none.
        list.SetClip(scope.clip == scopes_.front().clip ? std::nullopt : std::optional(scope.clip));
        list.SetMaterial(graphic.material);
        graphic.Guard("Draw", [&] { graphic.Draw(list, shown); });
    }
}

const Graphic* GraphicStack::GraphicAt(const Vec2& pixel) {
    Refresh();
    // Backwards, so that the graphic drawn last, on top, is touched first.
    for (const Entry& entry : entries_ | std::views::reverse) {
        const Scope& scope = scopes_[entry.scope];
        const Graphic& graphic = *entry.graphic;
        // The graphic's own colour is not asked: one with zero alpha is not drawn but can still be
        // touched, unlike one inside a faded-out group.
        if (!graphic.touchable || !scope.touchable || !scope.clip.Contains(pixel)) continue;
        const std::optional<Vec2> local = graphic.Area().ScreenToLocal(pixel);
        if (local && graphic.Area().LocalRect().Contains(*local) && graphic.IsSolidAt(*local)) return &graphic;
    }
    return nullptr;
}

// Goes from back to front, with boxes in screen pixels already cut to their clip. Colour plays no
// part, so transparent graphics are listed too.
std::vector<GraphicStack::Shown> GraphicStack::AllShown() {
    Refresh();
    std::vector<Shown> shown;
    for (const Entry& entry : entries_) {
        const Scope& scope = scopes_[entry.scope];
        const Rect box = Intersection(entry.graphic->Area().ScreenRect(), scope.clip);
        if (HasArea(box)) shown.push_back({entry.graphic, box, entry.graphic->touchable && scope.touchable});
    }
    return shown;
}

std::optional<GraphicStack::Scope::Kind> GraphicStack::ScopeKindOf(const UiElement& element) {
    if (dynamic_cast<const Widget*>(&element)) return Scope::Kind::Tint;
    if (dynamic_cast<const UiGroup*>(&element)) return Scope::Kind::Group;
    if (dynamic_cast<const UiClip*>(&element)) return Scope::Kind::Clip;
    if (dynamic_cast<const Canvas*>(&element)) return Scope::Kind::Canvas;
    return {};
}

void GraphicStack::Refresh() {
    if (std::exchange(stale_, false)) Rebuild();
    scopes_.front().clip = {{}, ScreenSize()};
    // Going forward is enough, because `Collect` adds an outer scope before the ones inside it.
    // The first scope is the screen itself and has no element to evaluate.
    for (Scope& scope : scopes_ | std::views::drop(1)) Evaluate(scope);
}

void GraphicStack::Rebuild() {
    entries_.clear();
    scopes_.assign(1, {});
    for (const Canvas* canvas : canvases_) {
        // Only roots are started from; a canvas below one is reached through its parents, which
        // also gives it their scopes.
        if (canvas->IsRoot()) Collect(canvas->Owner(), canvas, 0);
    }
    // Being stable, the sort keeps the tree order within a canvas. Canvases with order and serial
    // (0, 3), (0, 8) and (1, 5) are drawn in that sequence.
    std::ranges::stable_sort(
        entries_, {}, [](const Entry& entry) { return std::pair(entry.canvas->Order(), entry.canvas->Serial()); });
}

// `canvas` and `scope` are copies, so what an object changes holds for itself and its descendants
// but not for its siblings. An object without a `UiRect` passes them on unchanged.
void GraphicStack::Collect(const Object& object, const Canvas* canvas, int scope) {
    if (const Ref<UiRect> rect = object.Get<UiRect>()) {
        const std::size_t first = entries_.size();
        for (const UiElement* element : rect->Elements()) {
            if (const auto* graphic = dynamic_cast<const Graphic*>(element)) {
                entries_.push_back({graphic});
            } else if (const auto kind = ScopeKindOf(*element)) {
                scopes_.push_back({*kind, element, scope});
                scope = Count(scopes_) - 1;
                if (kind == Scope::Kind::Canvas) canvas = static_cast<const Canvas*>(element);
            }
        }
        // Several graphics on one object lie in the order in which they are written, however they were switched on.
        const std::span own = std::span(entries_).subspan(first);
        std::ranges::sort(own, {}, [](const Entry& entry) { return entry.graphic->Serial(); });
        // Filled in only now, so that a group or clip also covers graphics listed before it on the
        // same object.
        for (Entry& entry : own) entry = {entry.graphic, canvas, scope};
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        if (object.Child(i).Active()) Collect(object.Child(i), canvas, scope);
    }
}

void GraphicStack::Evaluate(Scope& scope) const {
    const Scope& outer = scopes_[scope.outer];
    scope.tint = outer.tint * scope.element->Tint();
    scope.clip = outer.clip;
    scope.touchable = outer.touchable;
    switch (scope.kind) {
        case Scope::Kind::Tint:
            break;
        case Scope::Kind::Group:
            // The tint already includes the outer ones: alpha 0.5 inside 0.5 gives 0.25 and stays
            // touchable, while a 0 at either level does not. An inner group cannot undo an outer
            // refusal.
            scope.touchable &= static_cast<const UiGroup*>(scope.element)->touchable && scope.tint.a > 0;
            break;
        case Scope::Kind::Clip:
            scope.clip = Intersection(outer.clip, scope.element->Area().ScreenRect());
            break;
        case Scope::Kind::Canvas:
            // Lifts a nested canvas out of the clips around it; the tint and touchability from
            // outside still hold.
            scope.clip = scopes_.front().clip;
            break;
    }
}

}  // namespace marvek
