/*
 * Measures, lays out and draws text, and keeps the results in `typeset_` until they no longer
 * hold. A changed text or style clears all of them at once. A changed rectangle is noticed only at
 * the next query, because the height and the layout are stored with the width and the box that
 * they were made for. `Draw` and `DrawnRect` share the one from `Layout`.
 */
#include "engine/ui/graphics/label.h"

#include "engine/render/flat/draw_list.h"
#include "engine/scene/describe.h"

namespace marvek {
namespace {

/// Makes one member of the text style a field of the label.
template <class T>
void StyleField(Description<Label>& type, const char* name, T TextStyle::*member) {
    type.Property(
        name, [member](const Label& label) { return label.Style().*member; },
        [member](Label& label, T value) {
            // The whole style goes through `SetStyle`, since writing the member directly would
            // leave old measurements in use.
            TextStyle style = label.Style();
            style.*member = std::move(value);
            label.SetStyle(std::move(style));
        });
}

}  // namespace

void Label::SetText(std::string text) {
    if (Change(text_, std::move(text))) typeset_ = {};
}

void Label::SetStyle(TextStyle style) {
    if (Change(style_, std::move(style))) typeset_ = {};
}

void Label::SetFontSize(float size) {
    TextStyle style = style_;
    style.size = size;
    SetStyle(std::move(style));
}

// Does not depend on the rectangle, so the stored width outlives a resize.
float Label::PreferredWidth() const {
    // Rounded up, so that a box of this width never wraps the text by a rounding error.
    if (!typeset_.width) typeset_.width = std::ceil(PreferredTextSize(text_, style_).x + 0.01f);
    return *typeset_.width;
}

float Label::PreferredHeight() const {
    const float width = Area().Size().x;
    // The exchange notes the new width and compares the old one in one step. `wrappedAt` starts
    // empty, which equals no width, so the first call measures. The width must be settled before
    // the height is asked for.
    if (std::exchange(typeset_.wrappedAt, width) != width) {
        typeset_.height = std::ceil(PreferredTextSize(text_, style_, width).y);
    }
    return typeset_.height;
}

const TextLayout& Label::Layout() const {
    const Vec2 box = Area().Size();
    if (std::exchange(typeset_.box, box) != box) typeset_.layout = LayOutText(text_, style_, box);
    return typeset_.layout;
}

void Label::Draw(DrawList& list, const Color& shown) const {
    const Vec2 origin = Area().LocalRect().position;
    // Outlines are added first, so that the letters lie on top of them.
    for (const UiElement* element : Area().Elements()) {
        if (const auto* outline = dynamic_cast<const Outline*>(element)) {
            // Only the alpha of `shown` reaches the outline: it fades with the label, at alpha 0.5
            // to half its own, but keeps its colour under a tint.
            list.AddTextOutline(Layout(), origin + outline->offset, outline->color * kWhite.WithAlpha(shown.a),
                                outline->width);
        }
    }
    list.AddText(Layout(), origin, shown);
}

Rect Label::DrawnRect() const {
    const Rect& bounds = Layout().bounds;
    return {Area().LocalRect().position + bounds.position, bounds.size};
}

std::optional<float> Label::Measure(Axis2 axis) const {
    return axis == kAcross ? PreferredWidth() : PreferredHeight();
}

ENGINE_COMPONENT(Label) {
    type.Extends<Graphic>();
    type.Property("text", &Label::Text, &Label::SetText);
    StyleField(type, "font", &TextStyle::font);
    StyleField(type, "size", &TextStyle::size);
    StyleField(type, "fontStyle", &TextStyle::fontStyle);
    StyleField(type, "alignment", &TextStyle::alignment);
    StyleField(type, "lineSpacing", &TextStyle::lineSpacing);
    StyleField(type, "richText", &TextStyle::richText);
    StyleField(type, "wrap", &TextStyle::wrap);
    StyleField(type, "truncate", &TextStyle::truncate);
    StyleField(type, "bestFit", &TextStyle::bestFit);
    StyleField(type, "minSize", &TextStyle::minSize);
    METHODS(SetText);
}

ENGINE_COMPONENT(Outline) {
    FIELDS(color, width, offset);
}

}  // namespace marvek
