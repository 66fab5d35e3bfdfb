/*
 * Turns the state of the drivetrain into needle angles and texts. The start finds the car on the
 * parent object, and each frame then reads revs, speed, gear and boost afresh; without a
 * drivetrain nothing is updated. The computed angles and speeds are kept in public fields, from
 * which other displays can work even when a needle is missing. Simulation values pass through
 * `Reading`, so a NaN or an infinity does not reach the dials.
 */
#include "vehicle/gauges/dash_board.h"

#include "engine/scene/describe.h"
#include "vehicle/gauges/reading.h"
#include "vehicle/simulation/units.h"

namespace marvek {
namespace {

constexpr float kMpsToMph = 2.237f;
constexpr float kRpmPerFactor = 10;
constexpr float kLeastSpeedoFactor = 0.5f;

void TurnNeedle(const Ref<Object>& needle, float degrees) {
    if (!needle) return;
    const Vec3 angles = needle->LocalEulerAngles();
    needle->SetLocalEulerAngles({angles.x, angles.y, degrees});
}

}  // namespace

void DashBoard::OnStart() {
    if (const Ref<Object> car = Owner().Parent()) {
        drivetrain = car->Get<Drivetrain>();
        ax = car->Get<AxisCarController>();
    }
    if (digitalSpeedoOnBoard) textMeshSpeed = digitalSpeedoOnBoard->Get<TextMesh>();
    if (digitalGearOnBoard) textMeshGear = digitalGearOnBoard->Get<TextMesh>();
    factor = digitalSpeedoUnit == Unit::Kmh ? kMpsToKmh : kMpsToMph;
}

void DashBoard::OnFrame() {
    if (!drivetrain) return;
    ShowRevs();
    ShowSpeed();
    ShowGear();
    ShowBoost();
}

void DashBoard::ShowRevs() {
    // Settings can change while driving, so the factors are held to their lower bounds on each
    // frame and not just at the start.
    RPMFactor = std::max(RPMFactor, 0.0f);
    RPMFactor2 = std::max(RPMFactor2, 0.0f);
    const float rpm = Reading(drivetrain->rpm);

    // With a factor of 0.3, 6000 rpm turns the needle 6000 * 0.3 / 10 = 180 degrees from its rest
    // angle.
    float angle = tachoMeterNeedleAngle + rpm * RPMFactor / kRpmPerFactor;
    if (use_tacho_arrow_limit) angle = std::min(angle, tachometer_arrow_speed_limit);
    actualtachoMeterNeedleAngle = Reading(angle);
    actualtachoMeterNeedleAngle2 = Reading(tachoMeterNeedleAngle2 + rpm * RPMFactor2 / kRpmPerFactor);
    TurnNeedle(tachoMeterNeedleOnBoard, actualtachoMeterNeedleAngle);
    TurnNeedle(tachoMeterNeedleOnBoard2, actualtachoMeterNeedleAngle2);
}

void DashBoard::ShowSpeed() {
    speedoMeterFactor = std::max(speedoMeterFactor, kLeastSpeedoFactor);
    // The sign is dropped, so reversing shows as a positive speed.
    absVelo =
        std::abs(Reading(speedoMeterType == SpeedoMeterType::Wheel ? drivetrain->wheelTireVelo : drivetrain->velo));

    speedoMeterVelo = absVelo * kMpsToKmh;
    // The limit stops the needle alone: the digital figure is computed from `absVelo` and goes on
    // rising.
    if (use_speed_arrow_limit) speedoMeterVelo = std::min(speedoMeterVelo, speedometer_arrow_speed_limit);
    actualspeedoMeterNeedleAngle = speedoMeterNeedleAngle + SpeedoMeterTravel(speedoMeterVelo);
    TurnNeedle(speedoMeterNeedleOnBoard, actualspeedoMeterNeedleAngle);

    digitalSpeedoVelo = absVelo * factor;
    if (textMeshSpeed) textMeshSpeed->SetText(std::to_string(RoundToInt(digitalSpeedoVelo)));
}

// Degrees from rest, with a separate scale below the section's start. With the start at 60 km/h
// and factors of 1 and 0.5, 100 km/h gives 60 * 1 + 40 * 0.5 = 80. With sections off, the first
// share is 0 and one factor covers the whole speed.
float DashBoard::SpeedoMeterTravel(float kmh) const {
    const float inFirstSection = use_double_section_speedometer ? std::min(kmh, second_section_speed_start) : 0;
    return inFirstSection * speedoMeterFactor_first_section + (kmh - inFirstSection) * speedoMeterFactor;
}

// Gears count from the drivetrain's neutral: if that is 1, gear 0 shows "R", 1 shows "H" and 3
// shows "2", each after the prefix.
void DashBoard::ShowGear() {
    if (!textMeshGear) return;
    // "H" is how a Russian driver reads neutral.
    const int gear = drivetrain->gear - drivetrain->neutral;
    textMeshGear->SetText(GearBoxPrefix + (gear < 0 ? "R" : gear == 0 ? "H" : std::to_string(gear)));
}

void DashBoard::ShowBoost() {
    if (!boost_gauge_arrow) return;
    boost_gauge_arrow_actual = boost_gauge_arrow_start + Reading(drivetrain->boost) * boost_gauge_factor;
    TurnNeedle(boost_gauge_arrow, boost_gauge_arrow_actual);
}

COMPONENT(DashBoard) {
    FIELDS(tachoMeterNeedleOnBoard, RPMFactor, tachoMeterNeedleAngle, use_tacho_arrow_limit,
           tachometer_arrow_speed_limit, tachoMeterNeedleOnBoard2, RPMFactor2, tachoMeterNeedleAngle2);
    FIELDS(speedoMeterNeedleOnBoard, speedoMeterType, speedoMeterFactor, speedoMeterNeedleAngle,
           use_double_section_speedometer, second_section_speed_start, speedoMeterFactor_first_section,
           use_speed_arrow_limit, speedometer_arrow_speed_limit);
    FIELDS(boost_gauge_arrow, boost_gauge_arrow_start, boost_gauge_factor);
    FIELDS(digitalSpeedoOnBoard, digitalSpeedoUnit, digitalGearOnBoard, GearBoxPrefix);
    FIELDS(absVelo, speedoMeterVelo, digitalSpeedoVelo, actualtachoMeterNeedleAngle, actualtachoMeterNeedleAngle2,
           actualspeedoMeterNeedleAngle, boost_gauge_arrow_actual);
}

}  // namespace marvek
