/*
 * Stretches a wire model between two towers by placing it at the midpoint, turning it and scaling
 * it. Setting `set` starts the work on the next frame: the ends are looked up by name first, and
 * the wire moves only if both were found.
 */
#include "world/scenery/power_line.h"

#include "engine/scene/describe.h"

namespace marvek {

WireSpan SpanBetween(const Vec3& start, const Vec3& end, float length) {
    const Vec3 span = end - start;
    // A model 100 long over a span of 250 is scaled by 2.5; `length` must not be 0, as it divides.
    return {start + span * 0.5f, FromToRotation(kForward, span), Vec3(Length(span) / length)};
}

Ref<Object> Provod::Point(const Ref<Object>& tower, const std::string& name) const {
    return tower ? tower->FindChild(name) : Ref<Object>();
}

void Provod::FindEnds(const std::string& from, const std::string& to) {
    start = Point(tower1, from);
    end = Point(tower2, to);
    if (!start || !end) {
        // With both points missing, only the first tower's is named.
        LogWarning("{} finds no point \"{}\" on its {} tower, and hangs as it is", Owner().Path(), start ? to : from,
                   start ? "second" : "first");
    }
}

void Provod::GetPosInTowerInOut() {
    FindEnds(place + "_out", place + "_in");
}

void Provod::GetPosInTower() {
    FindEnds(place, place);
}

void Provod::SetPos(const Vec3& from, const Vec3& to) {
    const WireSpan span = SpanBetween(from, to, length);
    Owner().SetPose(span.position, span.rotation);
    Owner().SetLocalScale(span.scale);
}

void Provod::OnFrame() {
    // Cleared before the search, so a failed request warns once instead of in each frame.
    if (!std::exchange(set, false)) return;
    UseInOut ? GetPosInTowerInOut() : GetPosInTower();
    if (start && end) SetPos(start->Position(), end->Position());
}

COMPONENT(Provod) {
    FIELDS(length, tower1, tower2, place, start, end, set, UseInOut);
    METHODS(GetPosInTowerInOut, GetPosInTower, SetPos);
}

}  // namespace marvek
