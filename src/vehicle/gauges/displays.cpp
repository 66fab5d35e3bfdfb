/*
 * Draws instruments as lit pieces, bars and figures, recomputed on each frame. One display takes
 * its shares from needle angles that a `DashBoard` has already worked out, so it follows that
 * board's factors and limits; the other two read the car's simulation themselves. Each does
 * nothing until its source is present, and pieces or texts that are absent are skipped.
 */
#include "vehicle/gauges/displays.h"

#include "engine/core/numbers.h"
#include "engine/scene/describe.h"
#include "vehicle/gauges/reading.h"
#include "vehicle/parts/between.h"

namespace marvek {
namespace {

/// Where the piece `index` of a row of `count` begins, as a share of the row.
float StartOf(int index, int count) {
    return static_cast<float>(index) / static_cast<float>(count);
}

void Show(const std::vector<Ref<Object>>& row, int index, bool show) {
    if (index < Count(row) && row[index]) row[index]->SetActive(show);
}

/// A sector is lit once `share` has reached the start of the one that lies `ahead` of it.
void LightSectors(const DashboarAnimation::Sectors& unlit, const DashboarAnimation::Sectors& lit, float share,
                  int ahead) {
    // The two looks may differ in number; the longer row sets the spacing, and `Show` ignores an
    // index past the end of the shorter.
    const int count = std::max(Count(unlit), Count(lit));
    for (int i = 0; i < count; ++i) {
        // With four sectors and `ahead` 1, the first lights at 0.25 and the last at 1. With 0 they
        // light at 0 and at 0.75.
        const bool reached = StartOf(i + ahead, count) <= share;
        Show(lit, i, reached);
        Show(unlit, i, !reached);
    }
}

}  // namespace

void DashboarAnimation::OnFrame() {
    constexpr float kSpeedoDeadTravel = 20;  // degrees
    if (!db) return;
    const float revs = db->actualtachoMeterNeedleAngle - db->tachoMeterNeedleAngle;
    // The row stays dark until the needle has turned 20 degrees from rest, since a negative share
    // reaches no sector.
    const float speed = db->actualspeedoMeterNeedleAngle - kSpeedoDeadTravel - db->speedoMeterNeedleAngle;
    LightSectors(tacho_defaultSectors, tacho_activeSectors, revs / tacho_angle_range, 1);
    LightSectors(speedo_defaultSectors, speedo_activeSectors, speed / speedo_angle_range, 0);
}

void QorDashboard::OnFrame() {
    if (!dt) return;
    const float rpm = Reading(dt->rpm);
    // If both ends of a range are equal the division gives no finite number, and `Reading` makes
    // it 0.
    lerp1 = Reading((rpm - min1) / (max1 - min1));
    lerp2 = Reading((rpm - min2) / (max2 - min2));

    // The comparison is strict, so a share of 0 lights nothing; of four segments, 0.5 lights two.
    for (int i = 0; i < Count(tacho); ++i) Show(tacho, i, StartOf(i, Count(tacho)) < lerp1);
    if (tacho_scale && tacho_scale_x0 && tacho_scale_x1) {
        PlaceBetween(*tacho_scale, *tacho_scale_x0, *tacho_scale_x1, lerp2);
        tacho_scale->SetLocalScale(Lerp(tacho_scale_x0->LocalScale(), tacho_scale_x1->LocalScale(), lerp2));
    }
    if (textMeshBoost) textMeshBoost->SetText(FormatNumber(Reading(dt->boost), "F2"));
    if (textMeshRPM) textMeshRPM->SetText(std::to_string(RoundToInt(rpm)));
}

void SkyInfoScreen::OnEnable() {
    dt = Owner().Root().Get<Drivetrain>();
    ac = Owner().Root().Get<AxisCarController>();
}

void SkyInfoScreen::OnFrame() {
    if (!dt || !ac) return;
    const float throttle = Reading(ac->throttle);
    SetGauge({-1.2f, 2, 1}, Reading(dt->actual_boost), g1, t1);
    SetGauge({0, 1, 1}, Clamp(throttle, 0.02f, 1), g2, t2);
    // The value is capped at 100 and the border is 101, so this bar stays green.
    SetGauge({0, 100, 101}, Clamp(throttle * 100 + 2, 0.01f, 100), g3, t3);

    // Heat is not simulated, so the rest show a healthy engine.
    SetGauge({-30, 120, 95}, 80, g4, t4);
    SetGauge({0, 100, 90}, 50, g5, t5);
    SetGauge({0, 1200, 850}, 600, g6, t6);
    SetGauge({-30, 60, 40}, 24, g7, t7);
}

void SkyInfoScreen::SetGauge(const Range& range, float value, const Asset<Material>& bar, const Ref<TextMesh>& text) {
    c = value > range.border ? red : green;
    if (bar) {
        // Fills by the share of the range: a boost of 0.4 between -1.2 and 2 gives 1.6 / 3.2 =
        // 0.5.
        bar->SetFloat("_Value", (value - range.min) / (range.max - range.min));
        bar->SetMainColor(c);
    }
    if (text) text->SetText(FormatNumber(value, "0.00"));
}

COMPONENT(DashboarAnimation) {
    FIELDS(db, tacho_defaultSectors, tacho_activeSectors, tacho_angle_range, speedo_defaultSectors,
           speedo_activeSectors, speedo_angle_range);
}

COMPONENT(QorDashboard) {
    FIELDS(dt, tacho, min1, max1, tacho_scale, tacho_scale_x0, tacho_scale_x1, min2, max2, textMeshBoost, textMeshRPM,
           lerp1, lerp2);
}

COMPONENT(SkyInfoScreen) {
    FIELDS(g1, g2, g3, g4, g5, g6, g7, t1, t2, t3, t4, t5, t6, t7, red, green, c);
}

}  // namespace marvek
