/*
 * Walks the tree of a screen and lists what a player would see as broken: text without room,
 * controls cut off, and controls that overlap. Labels and controls are judged as the walk meets
 * them, while overlaps wait until all the controls are collected. Boxes are compared on the screen
 * after clipping, and what scrolling can bring back is not reported. An empty list means that
 * nothing was found.
 */
#include "support/screen_check.h"

#include "engine/core/text.h"
#include "engine/device/display.h"
#include "engine/render/text/rich_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets/input_field.h"
#include "engine/ui/widgets/scroll_view.h"

namespace marvek {
namespace {

/// In units or pixels. The box of a line has room above and below its letters, which may stick out unseen.
const Vec2 kSlack(1, 1);
constexpr float kLineSlack = 0.12f;  // of the text's size

constexpr std::u32string_view kBreaks = U" \t\n-/\u2013\u2014";

Rect WholeScreen() {
    return {{}, ScreenSize()};
}

bool Holds(const Rect& outer, const Rect& inner, const Vec2& slack) {
    // The larger overhang of the two sides on each axis. An inner box from -3 to 90 in an outer
    // one from 0 to 100 sticks out by 3. Infinite slack excuses an axis altogether.
    const Vec2 over = glm::max(outer.position - inner.position, inner.Max() - outer.Max());
    return over.x <= slack.x && over.y <= slack.y;
}

/// One whose graphics all let fingers through, such as an unused touch control, is in nobody's way.
bool IsControl(Object& object) {
    // An object whose presses go to another, such as the caption of a button, is not a control
    // itself.
    if (PressReceiver(object).Pointer() != &object) return false;
    const auto graphics = object.GetAllInChildren<Graphic>();
    return graphics.empty() || std::ranges::any_of(graphics, [](const auto& graphic) { return graphic->touchable; });
}

/// The part of the screen in which the object can show.
Rect WindowOf(const Object& object) {
    // A canvas starts again from the whole screen, so clips above it do not narrow what it holds.
    const Rect outer = object.Parent() && !object.Get<Canvas>() ? WindowOf(*object.Parent()) : WholeScreen();
    const Ref<UiClip> clip = object.Get<UiClip>();
    return clip && clip->Running() ? Intersection(outer, clip->Area().ScreenRect()) : outer;
}

/// Cut off by the screen or by clipping, in a direction in which no scrolling brings it back.
bool IsCutOff(const Object& object, const Rect& box, Vec2 slack) {
    for (Ref<Object> above = object.Parent(); above; above = above->Parent()) {
        const Ref<ScrollView> view = above->Get<ScrollView>();
        // The object must lie within the scrolled content; a part of the view beside the content
        // gets no excuse.
        if (!view || !view->content || !object.IsWithin(view->content->Owner())) continue;
        if (view->horizontal) slack.x = kInfinity;
        if (view->vertical) slack.y = kInfinity;
    }
    return !Holds(WindowOf(object), box, slack);
}

bool BreaksAWord(const TextLayout& layout, std::u32string_view characters) {
    return std::ranges::any_of(layout.lines, [&](const TextLayout::Line& line) {
        // A break is fine if the character on either side of it is a separator or does not exist,
        // which also clears the first line. "ab cd" may break at index 3, after the space; "abcd"
        // broken at 2 splits a word.
        const auto separates = [&](int i) {
            return !HasIndex(characters, i) || kBreaks.find(characters[i]) != kBreaks.npos;
        };
        return !separates(line.first - 1) && !separates(line.first);
    });
}

// Holds the results of one run. Controls are kept by plain pointer, so the tree must not change
// while it works.
class ScreenCheck {
public:
    std::vector<std::string> Run(Object& screen) {
        // Boxes are read from the layout, so it has to be brought up to date before the walk.
        Ui::UpdateLayouts();
        if (!screen.Active()) Report(screen, "is not active");
        // The screen itself may not count as parked, or one that lies wholly outside the view
        // would pass without a word.
        Visit(screen, /*mayBeParked=*/false);
        for (int i = 0; i < Count(controls_); ++i) {
            for (int j = 0; j < i; ++j) CheckOverlap(controls_[j], controls_[i]);
        }
        return problems_;
    }

private:
    struct Control {
        Object* object;
        Rect box;
    };

    void Report(const Object& object, std::string_view problem) {
        problems_.push_back(fmt::format("{} {}", object.Path(), problem));
    }

    void Visit(Object& object, bool mayBeParked) {
        const Ref<UiRect> rect = object.Get<UiRect>();
        const Ref<UiGroup> group = object.Get<UiGroup>();
        // Leaves out the whole branch, as nothing below an inactive or fully transparent object
        // shows.
        if (!object.Active() || (group && group->alpha <= 0)) return;
        if (rect) {
            const Rect box = rect->ScreenRect();
            const bool page = !IsControl(object) && !object.Get<Label>() && !object.GetInParents<ScrollView>();
            // A page that waits outside the screen is skipped with its children. One without area
            // is still entered, because its children may show. Controls, labels and scrolled
            // content are not excused here.
            if (mayBeParked && page && HasArea(box) && !HasArea(Intersection(box, WholeScreen()))) return;
            if (const Label* label = rect->Element<Label>()) CheckLabel(*label);
            if (IsControl(object)) CheckControl(object, box);
        }
        for (const Ref<Object>& child : object.Children()) Visit(*child, /*mayBeParked=*/true);
    }

    void CheckLabel(const Label& label) {
        const Ref<InputField> field = label.Owner().GetInParents<InputField>();
        const std::string text = label.Style().richText ? StripRichText(label.Text()) : label.Text();
        // Skips blank text and the label that an input field names as its own; another label
        // inside the field is still checked.
        if (Trim(text).empty() || (field && field->label.Pointer() == &label)) return;

        TextStyle style = label.Style();
        // Truncated text would appear to fit, so the layout is made to show all the room it needs.
        style.truncate = false;
        const Rect own = label.Area().LocalRect();
        const TextLayout layout = LayOutText(label.Text(), style, own.size);
        // Text of size 50 may stick out by 7 units up or down, but by 1 sideways.
        const Vec2 slack = kSlack + Vec2(0, kLineSlack * layout.size);
        // This box is on the screen while the slack is in the label's units, hence the world scale
        // below.
        const Rect drawn = label.Area().ScreenBox(label.DrawnRect());
        // Lack of room is tested first, so a label is reported at most once.
        if (!Holds({{}, own.size}, layout.bounds, slack) || BreaksAWord(layout, DecodeUtf8(text))) {
            Report(label.Owner(), fmt::format("has no room for \"{}\" in {:.0f}x{:.0f}", text, own.size.x, own.size.y));
        } else if (IsCutOff(label.Owner(), drawn, slack * label.Owner().WorldScale().y)) {
            Report(label.Owner(), fmt::format("has its text \"{}\" cut off", text));
        }
    }

    void CheckControl(Object& object, const Rect& box) {
        if (IsSurface(object)) return;
        if (IsCutOff(object, box, kSlack)) Report(object, "is off screen or cut off");
        // The visible part alone is kept. A button scrolled out of view has none and cannot
        // overlap anything.
        const Rect shown = Intersection(box, WindowOf(object));
        if (HasArea(shown) && !IsBehindPanel(object, shown)) controls_.push_back({&object, shown});
    }

    static bool IsSurface(Object& object) {
        const Vec2 share = Intersection(RectOf(object).ScreenRect(), WholeScreen()).size / ScreenSize();
        // Full width and half the height is just enough. Controls this large serve as backgrounds,
        // and others are expected to lie on them.
        return share.x * share.y >= 0.5f;
    }

    void CheckOverlap(const Control& a, const Control& b) {
        const Vec2 shared = Intersection(a.box, b.box).size;
        // Both axes must overlap by more than the slack, so touching edges pass. Visit adds a
        // parent before its children, so only b can be the one inside a.
        if (shared.x <= kSlack.x || shared.y <= kSlack.y || b.object->IsWithin(*a.object)) return;
        Report(*a.object, "overlaps " + b.object->Path());
    }

    /// Something large that takes touches lies over it.
    static bool IsBehindPanel(const Object& control, const Rect& box) {
        // Set once the walk through the stack has met a graphic of the control, so that what comes
        // earlier cannot cover it.
        bool above = false;
        for (const GraphicStack::Shown& shown : UiSystem::Get().stack.AllShown()) {
            Object& object = shown.graphic->Owner();
            // A child on a canvas of its own is not counted as the control's own graphic.
            const bool own =
                object.IsWithin(control) && object.GetInParents<Canvas>() == control.GetInParents<Canvas>();
            // Either nothing receives its presses or a surface does. A smaller button on top hides
            // nothing here, and is left to CheckOverlap.
            const bool panel = !PressReceiver(object) || IsSurface(*PressReceiver(object));
            if (above && !own && panel && shown.touchable && Holds(shown.box, box, kSlack)) return true;
            // Updated after the test, so it speaks of the graphics before this one.
            above |= own;
        }
        return false;
    }

    std::vector<Control> controls_;
    std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> ScreenProblems(Object& screen) {
    return ScreenCheck().Run(screen);
}

testing::AssertionResult IsTidy(Object& screen) {
    const std::vector<std::string> problems = ScreenProblems(screen);
    return problems.empty() ? testing::AssertionSuccess() : testing::AssertionFailure() << "\n" << Join(problems, "\n");
}

}  // namespace marvek
