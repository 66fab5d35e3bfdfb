/*
 * Swaps the needles of the car's dashboard, or adds a second tachometer and a boost gauge to it. A
 * replaced dash works through its own `db` reference and keeps the former needles, factors and
 * angles in the part for removal. The added gauges go through `ds`, which `SetDashboard` has to
 * find first; without a dashboard they do nothing.
 */
#include "garage/upgrades/effects/gauge_effects.h"

#include "engine/scene/describe.h"
#include "garage/upgrades/part_effects.h"
#include "vehicle/gauges/dash_board.h"

namespace marvek {
namespace {

// `std::tie` makes a tuple of references, so assigning to it writes the dashboard's fields
// themselves. The order must be the same here, in `OldNeedles` and in `SetNewValuesToDashBoard`:
// two swapped fields of one type would still compile, and would exchange speedometer and
// tachometer values.
auto NeedlesOf(DashBoard& db) {
    return std::tie(db.speedoMeterNeedleOnBoard, db.tachoMeterNeedleOnBoard, db.RPMFactor, db.speedoMeterFactor,
                    db.speedoMeterNeedleAngle, db.tachoMeterNeedleAngle);
}

auto OldNeedles(SwitchDash& dash) {
    return std::tie(dash.old_speedo_arrow, dash.old_tacho_arrow, dash.old_RPMfactor, dash.old_speedoFactor,
                    dash.old_speedoAngle, dash.old_tachoAngle);
}

}  // namespace

void SwitchDash::RememberOldDashboardValues() {
    OldNeedles(*this) = NeedlesOf(*db);
}

void SwitchDash::SetNewValuesToDashBoard() {
    NeedlesOf(*db) =
        std::tie(new_speedo_arrow, new_tacho_arrow, new_RPMfactor, new_speedoFactor, new_speedoAngle, new_tachoAngle);
}

void SwitchDash::ReturnOldValuesToDashboard() {
    // Reads what `RememberOldDashboardValues` stored, so it is meaningful only after an install.
    NeedlesOf(*db) = OldNeedles(*this);
}

// clang-format off
bool PartEffects::HasSwitchDash(const Object& part) { return bool(part.Get<SwitchDash>()); }
bool PartEffects::HasTacho(const Object& part) { return bool(part.Get<UpgradeTacho>()); }
// clang-format on

void PartEffects::SetDashboard() {
    const Ref<Object> holder = Car().FindChild("DashBoard");
    // `ds` is cleared when the child or its component is missing, and the starting values then
    // stay as they were.
    ds = holder ? holder->Get<DashBoard>() : Ref<DashBoard>();
    if (!ds) return;
    start_tacho_angle = ds->tachoMeterNeedleAngle;
    start_tacho_k = ds->RPMFactor;
    start_tacho_needle = ds->tachoMeterNeedleOnBoard;
}

void PartEffects::InstallSwitchDash(Object& part, bool setup) {
    SwitchDash& effect = *part.Get<SwitchDash>();
    if (!setup) return effect.ReturnOldValuesToDashboard();
    // Has to run before the new values go in, or the part would remember its own needles as the
    // old ones.
    effect.RememberOldDashboardValues();
    effect.SetNewValuesToDashBoard();
}

void PartEffects::InstallTacho(Object& part, bool setup) {
    const Ref<UpgradeTacho> tacho = part.Get<UpgradeTacho>();
    if (!ds || !tacho) return;
    // Writes to the second set of fields, so the main tachometer goes on unchanged and removal
    // needs no saved values.
    ds->tachoMeterNeedleOnBoard2 = setup ? tacho->tacho_needle : Ref<Object>();
    ds->RPMFactor2 = setup ? tacho->RPMFactor : 0;
    ds->tachoMeterNeedleAngle2 = setup ? tacho->tacho_needle_start_angle : 0;
}

void PartEffects::InstallBoostGauge(Object& part, bool setup) {
    const Ref<UpgradeBoostGauge> gauge = part.Get<UpgradeBoostGauge>();
    if (!ds) return;
    if (!setup) {
        // Only the arrow is cleared; its start angle and factor stay until the next gauge
        // overwrites them. This works even for a part without the gauge component, which is tested
        // for on install alone.
        ds->boost_gauge_arrow = {};
    } else if (gauge) {
        ds->boost_gauge_arrow = gauge->boost_arrow;
        ds->boost_gauge_arrow_start = gauge->start_angle_boost_arrow;
        ds->boost_gauge_factor = gauge->boost_arrow_factor;
    }
}

COMPONENT(SwitchDash) {
    FIELDS(db, new_speedo_arrow, new_tacho_arrow, new_RPMfactor, new_speedoFactor, new_speedoAngle, new_tachoAngle);
    FIELDS(old_speedo_arrow, old_tacho_arrow, old_RPMfactor, old_speedoFactor, old_speedoAngle, old_tachoAngle);
}

COMPONENT(UpgradeTacho) {
    FIELDS(tacho_needle_start_angle, RPMFactor, tacho_needle);
}

COMPONENT(UpgradeBoostGauge) {
    FIELDS(start_angle_boost_arrow, boost_arrow_factor, boost_arrow);
}

}  // namespace marvek
