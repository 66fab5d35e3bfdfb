#pragma once

#include "engine/assets/resources.h"
#include "engine/ui/ui_element.h"

namespace marvek {

class DrawList;
class Material;

/// Something that shows in its rectangle: an image, a picture or a label.
class Graphic : public UiElement {
public:
    Color color = kWhite;
    Asset<Material> material;  ///< null for the usual one

    /// Whether it stops a finger, also while its colour is clear. Labels start without.
    bool touchable = true;

    /// Adds its shapes in the object's own space, in `shown`: its colour under the tints above it.
    virtual void Draw(DrawList& list, const Color& shown) const = 0;

    /// All that it draws on, in the object's own space.
    virtual Rect DrawnRect() const { return Area().LocalRect(); }

    /// Asked for points inside the rectangle.
    virtual bool IsSolidAt(const Vec2& /*local*/) const { return true; }
};

}  // namespace marvek
