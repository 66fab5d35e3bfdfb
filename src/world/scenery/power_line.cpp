#include "world/scenery/power_line.h"

#include "engine/scene/describe.h"

namespace marvek {

WireSpan SpanBetween(const Vec3& start, const Vec3& end, float length) {
    const Vec3 span = end - start;
    return {start + span * 0.5f, FromToRotation(kForward, span), Vec3(Length(span) / length)};
}

Ref<Object> Provod::Point(const Ref<Object>& tower, const std::string& name) const {
    const Ref<Object> point = tower ? tower->FindChild(name) : Ref<Object>();
    if (!point) LogWarning("{} finds no point \"{}\" on its tower, and hangs as it is", Owner().Path(), name);
    return point;
}

void Provod::GetPosInTowerInOut() {
    start = Point(tower1, place + "_out");
    end = Point(tower2, place + "_in");
}

void Provod::GetPosInTower() {
    start = Point(tower1, place);
    end = Point(tower2, place);
}

void Provod::SetPos(const Vec3& from, const Vec3& to) {
    const WireSpan span = SpanBetween(from, to, length);
    Owner().SetPose(span.position, span.rotation);
    Owner().SetLocalScale(span.scale);
}

void Provod::OnFrame() {
    if (!std::exchange(set, false)) return;
    UseInOut ? GetPosInTowerInOut() : GetPosInTower();
    if (start && end) SetPos(start->Position(), end->Position());
}

COMPONENT(Provod) {
    FIELDS(length, tower1, tower2, place, start, end, set, UseInOut);
    METHODS(GetPosInTowerInOut, GetPosInTower, SetPos);
}

}  // namespace marvek
