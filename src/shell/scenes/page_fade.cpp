/*
 * Drives `modeout` up past 1, reports the changeover once, then drives it back below 0 and stops.
 */
#include "shell/scenes/page_fade.h"

#include "engine/core/clock.h"

namespace marvek {

void PageFade::BeginFade() {
    switching_mode = true;
    modeout = 0;
    modeoutdelta = 1;
}

bool PageFade::StepFade() {
    constexpr float kRate = 5;  // 1/s
    if (!switching_mode) return false;
    modeout += modeoutdelta * Time::Delta() * kRate;
    // Steps of 0.03 s add 0.15 each, so the seventh, at 1.05, turns it round.
    if (modeoutdelta >= 0 && modeout > 1) {
        modeoutdelta = -1;
        return true;
    }
    if (modeoutdelta < 0 && modeout < 0) {
        switching_mode = false;
        modeout = modeoutdelta = 0;
    }
    return false;
}

}  // namespace marvek
