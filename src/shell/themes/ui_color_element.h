#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace marvek {

class UIThemeManager;

/// Gives the image, label or picture on its object the colour that the theme has for a role.
class UIColorElement : public Component {
public:
    enum class uiType {
        uitPanel,
        uitButton,
        uitIcon,
        uitReliefUp,
        uitReliefDown,
        uitSpecPanel,
        uiLogoText,
        uiButtonText,
        uiExitButton,
        uiGlossTint,
        uiTuneElement,
        uiBrightBackGrnd,
        uiWhite,
    };

    uiType UIType = uiType::uitPanel;
    bool HideWhenHasTransparency = false;  ///< an image vanishes when the theme's colour is not nearly opaque
    float transparency = 1;                ///< the alpha when it is forced, and that of a help balloon
    bool force_image_transparency = false;

    bool isGray = false;
    Ref<UIThemeManager> manager;

    /// Call it after changing the role or `isGray`. Without a theme manager the colour stays as it is.
    void UpdateColor();

    void OnCreate() override;
    void OnStart() override { UpdateColor(); }

private:
    float ImageAlpha(float themeAlpha) const;
};

}  // namespace marvek
