/*
 * Measures acceleration, distance times and top speed on the test track and shows them in labels.
 * `Activate` must run first, with the player's car already placed; until then the physics and
 * frame steps return at once. `OnPhysicsStep` starts the clock when the car moves off in gear and
 * follows the top speed, while `OnFrame` renews the labels and records each time as its mark is
 * passed. The time to 100 km/h is also kept in the store. A contact with the object ends the test
 * by loading the menu.
 */
#include "driving/test_track/measure.h"

#include "common/driving_roles.h"
#include "engine/core/clock.h"
#include "engine/core/numbers.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/describe.h"
#include "engine/scene/engine.h"
#include "engine/store/store.h"
#include "shell/utilities/u5.h"

namespace marvek {
namespace {

constexpr int kFirstGear = 2;      ///< after reverse and neutral
// 27.77 * 3.6 is 99.97 km/h, and the marks for 150 and 200 are multiples of this value.
constexpr float k100Kmh = 27.77f;  ///< m/s

struct TimeLabel {
    Ref<Label> Measure::*label;
    bool Measure::*recorded;
    float Measure::*seconds;
    std::string_view english, russian;
};

// Each row ties a label to its flag, its time and its captions. `Start` and `UpdateLabels` walk
// this table, but `RecordResults` does not, so a new timing needs a row here and a `record` call
// there.
constexpr TimeLabel kTimeLabels[] = {
    {&Measure::la100kmh, &Measure::score100kmh, &Measure::result_100kmh, "Accel 0-100 km/h:", "Разгон 0-100 км/ч:"},
    {&Measure::la150kmh, &Measure::score150kmh, &Measure::result_150kmh, "Accel 0-150 km/h:", "Разгон 0-150 км/ч:"},
    {&Measure::la200kmh, &Measure::score200kmh, &Measure::result_200kmh, "Accel 0-200 km/h:", "Разгон 0-200 км/ч:"},
    {&Measure::la100200kmh, &Measure::score100200kmh, &Measure::result_100200kmh,
     "Accel 100-200 km/h:", "Разгон 100-200 км/ч:"},
    {&Measure::la400m, &Measure::score400m, &Measure::result_400m, "Time 0-400 m:", "Время 0-400 м:"},
    {&Measure::la1000m, &Measure::score1000m, &Measure::result_1000m, "Time 0-1000 m:", "Время 0-1000 м:"},
};

}  // namespace

void Measure::Activate() {
    lang = PlainStore().GetString(kLanguageKey, "EN");
    car = FindRole<DrivingScene>("GameControl")->PlayerCar();
    dt = car->Get<Drivetrain>();
    body_ = car->Get<Rigidbody>();
    // Set last, because the two step methods use `body_` and `dt` once this is true.
    inited = true;
}

void Measure::OnPhysicsStep() {
    if (!inited || !car) return;
    const float speed = body_->Velocity().z;
    // Rolling forwards in neutral or moving backwards does not start the clock; it takes a forward
    // gear and speed along +z together.
    if (!started && speed > 0 && dt->gear >= kFirstGear) Start();
    if (started) result_maxspeed = std::max(result_maxspeed, std::abs(speed) * 3.6f);
}

void Measure::Start() {
    started = true;
    start_time = Time::SinceSceneLoad();
    for (const TimeLabel& row : kTimeLabels) (this->*row.label)->Owner().SetActive(true);
    laMaxSpeed->Owner().SetActive(true);
    laWait->Owner().SetActive(false);
}

void Measure::OnFrame() {
    if (!inited || !car) return;
    // Until `Start` sets `start_time` this is just the scene's time. It does no harm, as
    // `formatResult` gives empty text and nothing is recorded before then.
    tracktime = Time::SinceSceneLoad() - start_time;
    // The labels are written before the results are recorded, so a new time appears one frame
    // later.
    UpdateLabels();
    if (started) RecordResults();
}

void Measure::RecordResults() {
    const auto record = [](bool reached, bool& recorded, float& result, float seconds) {
        // True is returned only by the call that sets the flag, so `SubmitScore100kmh` runs once
        // per run and a later, second pass of 100 km/h changes nothing.
        if (!reached || recorded) return false;
        result = seconds;
        return recorded = true;
    };
    const float speed = std::abs(body_->Velocity().z);
    // The position itself serves as the distance, which holds only because the track starts at z =
    // 0.
    const float distance = car->Position().z;
    if (record(speed > k100Kmh, score100kmh, result_100kmh, tracktime)) SubmitScore100kmh();
    record(speed > 1.5f * k100Kmh, score150kmh, result_150kmh, tracktime);
    record(speed > 2 * k100Kmh, score200kmh, result_200kmh, tracktime);
    record(distance > 400, score400m, result_400m, tracktime);
    record(distance > 1000, score1000m, result_1000m, tracktime);
    // Must follow the lines for 100 and 200, whose times it subtracts: 5.0 s and 12.5 s give 7.5
    // s.
    record(score100kmh && score200kmh, score100200kmh, result_100200kmh, result_200kmh - result_100kmh);
}

void Measure::SubmitScore100kmh() const {
    constexpr float kNoTime = 1000000;
    constexpr float kQuickestBelievable = 3;  // s
    Store& store = ProtectedStore();
    const float stored = store.GetFloat("result_100kmh", kNoTime);
    // A stored time under 3 s counts as none, so any normal result replaces it: 9.0 is written
    // over 2.5 but not over 8.0. An equal time is not written again.
    if ((stored >= kQuickestBelievable ? stored : kNoTime) <= result_100kmh) return;
    store.SetFloat("result_100kmh", result_100kmh);
    store.SetBool("b_result_100mkh", true);
    store.Save();
}

std::string Measure::formatResult(bool has_score, std::string_view prefix, float result, std::string_view format,
                                  mUnit units) const {
    if (!started) return {};
    // A mark not yet reached shows its caption and a dash, as in "Time 0-400 m:-".
    if (!has_score) return fmt::format("{}-", prefix);
    const bool english = lang == "EN";
    const char* unit = units == mUnit::muSeconds ? (english ? " s" : " с") : (english ? " km/h" : " км/ч");
    return fmt::format("{}{}{}", prefix, FormatNumber(result, format), unit);
}

void Measure::UpdateLabels() {
    if (lang != "EN" && lang != "RU") return;
    const bool english = lang == "EN";
    for (const TimeLabel& row : kTimeLabels) {
        const std::string_view prefix = english ? row.english : row.russian;
        (this->*row.label)
            ->SetText(formatResult(this->*row.recorded, prefix, this->*row.seconds, ".00", mUnit::muSeconds));
    }
    // Top speed has no mark to reach, so it counts as scored from the start, even at 0.
    laMaxSpeed->SetText(
        formatResult(true, english ? "Max Speed:" : "Макс. скорость:", result_maxspeed, "0.", mUnit::muKmh));
}

void Measure::OnContactBegin(const Contact&) {
    LoadScene("menu");
}

COMPONENT(Measure) {
    FIELDS(la100kmh, la150kmh, la200kmh, la100200kmh, la400m, la1000m, laMaxSpeed, laWait);
    FIELDS(inited, started, start_time, tracktime, result_100kmh, result_150kmh, result_200kmh, result_100200kmh,
           result_400m, result_1000m, result_maxspeed, score100kmh, score150kmh, score200kmh, score100200kmh, score400m,
           score1000m);
}

}  // namespace marvek
