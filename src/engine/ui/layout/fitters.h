#pragma once

#include "engine/ui/ui_element.h"

namespace marvek {

/// Sizes its rectangle to its label, sprite or layout. It does so the moment it is switched on, and the size stays
/// when it is switched off.
class SizeFitter final : public UiElement {
public:
    bool width = false;
    bool height = false;

    bool Fits(Axis2 axis) const { return axis == kAcross ? width : height; }

    void OnEnable() override;
    bool SizesItself() const override { return true; }
    void Fit(Axis2 axis) override;
};

enum class AspectMode { InsideParent, CoverParent, HeightFromWidth, WidthFromHeight };

/// Keeps the proportions of its rectangle.
class AspectFitter final : public UiElement {
public:
    AspectMode mode = AspectMode::InsideParent;

    /// Width over height.
    float Ratio() const { return ratio_; }
    void SetRatio(float ratio) { Change(ratio_, ratio); }

    bool SizesItself() const override { return true; }
    void Fit(Axis2 axis) override;
    std::optional<float> Measure(Axis2 axis) const override;

private:
    bool HasRatio() const { return ratio_ > 0 && std::isfinite(ratio_); }

    float ratio_ = 1;
};

}  // namespace marvek
