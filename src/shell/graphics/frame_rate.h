#pragma once

#include "engine/scene/component.h"

namespace marvek {

/// Averages the frame rate over short windows.
class FrameRateMeter : public Component {
public:
    float updateInterval = 0.5f;  ///< the length of a window, s
    Vec2 LabelPosition;           ///< pixels from the upper left corner of the screen

    float fps = 0;       ///< of the last window
    std::string format;  ///< the same as the label's text

    float accum = 0;  ///< the sum of this window's rates
    int frames = 0;
    float timeleft = 0;

    void OnCreate() override { timeleft = updateInterval; }
    void OnFrame() override;

protected:
    /// Red below the one rate, yellow below the other, else white.
    void DrawLabel(const Vec2& size, float redBelow, float yellowBelow) const;
};

/// A frame rate label that always shows.
class QorFPS : public FrameRateMeter {
public:
    void OnOverlay() override;
};

}  // namespace marvek
