#include "driving/missions/heli_flyout.h"

#include "engine/core/clock.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace marvek {

void Heli_flyout::OnStart() {
    tr = Owner();
    mm = Find<MissionMeasure>("MissionMeasure");
}

void Heli_flyout::OnFrame() {
    // The mission makes its clock only as it begins, which may be after this has started.
    if (!mm) mm = Find<MissionMeasure>("MissionMeasure");
    if (!mm || !tr || mm->result_maxtime <= kTakeOffAfter) return;
    tr->SetPosition(tr->Position() + kUp * kClimbRate * Time::Delta());
}

COMPONENT(Heli_flyout) {
    FIELDS(tr, mm);
}

}  // namespace marvek
