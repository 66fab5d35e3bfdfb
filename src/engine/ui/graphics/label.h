#pragma once

#include "engine/render/text/text_layout.h"
#include "engine/ui/graphics/graphic.h"

namespace marvek {

/// Rich text in a rectangle.
class Label final : public Graphic {
public:
    Label() { touchable = false; }

    const std::string& Text() const { return text_; }
    void SetText(std::string text);

    const TextStyle& Style() const { return style_; }
    void SetStyle(TextStyle style);
    void SetFontSize(float size);

    /// Of the text on unbroken lines, and of the text wrapped at the present width.
    float PreferredWidth() const;
    float PreferredHeight() const;

    /// The text as it is set now, in a box whose lower left corner is that of the rectangle.
    const TextLayout& Layout() const;

    void Draw(DrawList& list, const Color& shown) const override;
    Rect DrawnRect() const override;
    std::optional<float> Measure(Axis2 axis) const override;

private:
    /// What has been worked out for the present text and style.
    struct Typeset {
        std::optional<float> width;
        std::optional<float> wrappedAt;
        float height = 0;
        std::optional<Vec2> box;
        TextLayout layout;
    };

    std::string text_;
    TextStyle style_{.size = 24, .alignment = TextAnchor::MiddleCenter};
    mutable Typeset typeset_;
};

/// An edge around the letters of the label on its object; with an offset, their shadow. There may be several.
class Outline final : public UiElement {
public:
    Color color = kBlack;
    float width = 1.5f;
    Vec2 offset;
};

}  // namespace marvek
