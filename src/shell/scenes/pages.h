#pragma once

#include "common/shell_roles.h"
#include "engine/ui/ui_rect.h"

namespace marvek {

/// Slides its element away and back while the scene's menu changes pages.
class UIOut : public Component {
public:
    Vec2 kd;                    ///< how far it has gone at the moment of the switch
    bool back_inverse = false;  ///< it comes back from the opposite side

    Vec2 def;  ///< its place at rest
    float k = 1;

    void setk(float modeoutdelta) { k = modeoutdelta < 0 && back_inverse ? -1 : 1; }

    void OnEnable() override;
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    Ref<PageTransition> controller_;
    bool bound_ = false;
};

/// The pages of a canvas. They wait off the screen until `UIPageAlignToScreen` brings them in.
class UIPageHidden : public Component {
public:
    std::vector<Ref<Object>> pages;

    void Show(Ref<Object> page, bool active) { page->SetActive(active); }

    void OnCreate() override;
};

/// Brings its page onto the screen a moment after it is switched on, by when its texts and colours are in place.
class UIPageAlignToScreen : public Component {
public:
    float startTime = 0;
    bool activated = false;

    void OnEnable() override;
    void OnPhysicsStep() override;
};

}  // namespace marvek
