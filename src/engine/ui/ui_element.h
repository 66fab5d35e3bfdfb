#pragma once

#include "engine/ui/ui_rect.h"

namespace marvek {

/// The base of all that sits on a `UiRect`. The virtual functions are the parts that it may take in layout and
/// drawing. One that overrides `OnEnable` or `OnDisable` calls these too.
class UiElement : public Component {
public:
    /// The rectangle of its object.
    UiRect& Area() const;

    void OnEnable() override;
    void OnDisable() override;

    /// The length that its content asks for. A height may depend on the present width.
    virtual std::optional<float> Measure(Axis2) const { return {}; }

    /// Whether it has a `Fit` or an `Arrange`, to be run again when sizes change.
    virtual bool SizesItself() const { return false; }
    virtual bool ArrangesChildren() const { return false; }
    virtual void Fit(Axis2) {}
    virtual void Arrange(Axis2) {}

    /// Multiplies the colours of its object and of all under it.
    virtual Color Tint() const { return kWhite; }

protected:
    /// Sets a field on which layout depends; false when it had that value already.
    template <class T>
    bool Change(T& field, T value) {
        if (field == value) return false;
        field = std::move(value);
        LayoutChanged();
        return true;
    }

    void LayoutChanged();

private:
    mutable Ref<UiRect> area_;
};

}  // namespace marvek
