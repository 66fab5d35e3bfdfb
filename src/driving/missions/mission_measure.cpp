/*
 * Measures a mission's time and speed and shows them on the screen. Init must come first, as it
 * supplies the car and the mission; the run then starts by itself when the car sets off. Physics
 * steps update the results, which FactoryMission judges and OnFrame displays.
 */
#include "driving/missions/mission_measure.h"

#include "engine/core/clock.h"
#include "engine/core/numbers.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/describe.h"
#include "shell/language/lang_label.h"
#include "vehicle/simulation/drivetrain.h"

namespace marvek {
namespace {

constexpr int kFirstGear = 2;  ///< after reverse and neutral

}  // namespace

void MissionMeasure::OnCreate() {
    lang = StoredLanguage();
}

void MissionMeasure::Init(Object& playerCar, FactoryMission& fmis, FactoryDatabase& fdb) {
    car = playerCar;
    dt = playerCar.Get<Drivetrain>();
    fm = fmis;
    fd = fdb;
    inited = true;
}

void MissionMeasure::OnPhysicsStep() {
    if (!inited || !car) return;
    // Neutral and reverse do not start the clock.
    if (!started && dt->gear >= kFirstGear && car->Get<Rigidbody>()->Velocity().z != 0) StartRun();
    if (!started) return;
    // Worked out afresh each step, so penalties are not added twice: 20 s of driving and two cones
    // give 26 s.
    result_maxtime = Time::SinceSceneLoad() - start_time + fm->penalty_time;
    // The present speed, not the highest so far. It is positive in reverse too; 50 m/s gives 180
    // km/h.
    result_maxspeed = std::abs(dt->velo) * kMpsToKmh;
}

void MissionMeasure::StartRun() {
    started = true;
    start_time = Time::SinceSceneLoad();
    laSpeed->Owner().SetActive(true);
    laTime->Owner().SetActive(true);
    laWait->Owner().SetActive(false);
    mission_start_action.Invoke();
}

void MissionMeasure::OnFrame() {
    const std::string time = FormatNumber(result_maxtime, ".00"), speed = FormatNumber(result_maxspeed, "0.");
    if (lang == "EN") {
        laTime->SetText(fmt::format("Time: {} s", time));
        laSpeed->SetText(fmt::format("Speed:{} km/h", speed));
    } else if (lang == "RU") {
        laTime->SetText(fmt::format("Время:{} с", time));
        laSpeed->SetText(fmt::format("Скорость:{} км/ч", speed));
    }
}

// FactoryMission may call this on many frames; the label simply stays green.
void MissionMeasure::ReachSpeed() {
    laSpeed->color = {0, 1, 0, 1};
}

COMPONENT(MissionMeasure) {
    FIELDS(laSpeed, laTime, laWait, mission_start_action);
    FIELDS(inited, lang, started, start_time, result_maxspeed, result_maxtime);
    METHODS(ReachSpeed);
}

}  // namespace marvek
