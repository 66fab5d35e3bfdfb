/*
 * Sums each frame's rate until a window of updateInterval seconds has run out, then publishes the
 * mean as a number and as text, which DrawLabel shows until the next window ends.
 */
#include "shell/graphics/frame_rate.h"

#include "engine/core/clock.h"
#include "engine/core/numbers.h"
#include "engine/render/flat/overlay.h"
#include "engine/scene/describe.h"

namespace marvek {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};

}  // namespace

void FrameRateMeter::OnFrame() {
    // The game's own frame time is capped, and would never show less than 10 frames a second.
    const float frameTime = Time::RealDelta();
    // A frame of no length would divide by zero below.
    if (frameTime <= 0) return;
    timeleft -= frameTime;
    // The mean is of rates, not of frames over time: frames of 0.1 s and 0.02 s give (10 + 50) / 2
    // = 30.
    accum += 1 / frameTime;
    ++frames;
    if (timeleft > 0) return;

    fps = accum / frames;
    format = FormatNumber(fps, "F2") + " FPS";
    accum = 0;
    frames = 0;
    timeleft = updateInterval;
}

void FrameRateMeter::DrawLabel(const Vec2& size, float redBelow, float yellowBelow) const {
    Overlay::Label({LabelPosition, size}, format, fps < redBelow ? kRed : (fps < yellowBelow ? kYellow : kWhite));
}

void QorFPS::OnOverlay() {
    DrawLabel({400, 100}, /*redBelow=*/10, /*yellowBelow=*/16);
}

COMPONENT(FrameRateMeter) {
    FIELDS(updateInterval, LabelPosition, fps, format, accum, frames, timeleft);
}

COMPONENT(QorFPS) {
    type.Extends<FrameRateMeter>();
}

}  // namespace marvek
