#pragma once

#include "common/shell_roles.h"

namespace marvek {

/// The clock of a menu's change of page: 0.2 s for the old page to leave, and as long for the new one to come.
class PageFade : public PageTransition {
public:
    bool switching_mode = false;
    float modeout = 0;
    float modeoutdelta = 0;

    float ModeOut() const override { return modeout; }
    float ModeOutDelta() const override { return modeoutdelta; }

protected:
    ~PageFade() = default;

    /// During a fade, starts it again.
    void BeginFade();

    /// Once in each frame. True in the one in which the pages change over.
    bool StepFade();
};

}  // namespace marvek
